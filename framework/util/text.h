// Conversions between UTF-16 and the narrow encodings, and small operations on texts. A null pointer converts to the
// empty text.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The flags are those of WideCharToMultiByte and MultiByteToWideChar. A text that they refuse gives an empty result.
std::string WideToCodePage(std::wstring_view text, UINT codePage, DWORD flags = 0);
std::wstring CodePageToWide(std::string_view text, UINT codePage, DWORD flags = 0);

// Stores a terminated block and its length without the terminator. False for a null text.
bool WideToUtf8(const wchar_t* text, std::unique_ptr<char[]>& utf8, int& length);
std::string WideToUtf8(const wchar_t* text);
// Returns the length in bytes.
int WStringToUtf8(const std::wstring& text, std::string& utf8);
std::wstring Utf8ToWString(const char* text);

// "ANSI" is the system's code page, CP_ACP.
std::string WStringToAnsi(const wchar_t* text);
std::wstring AnsiToWString(const char* text);

// Replaces `from` until it no longer occurs, so also where a replacement has formed it anew. Where that would not end,
// the search moves on past each replacement. An empty `from` changes nothing.
std::string& ReplaceAll(std::string& text, std::string_view from, std::string_view to);
std::wstring& ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to);

// Appends the tokens between runs of delimiters. After `maxCount` steps (0: no limit) the rest is one last token;
// skipping leading delimiters counts as a step.
void SplitString(std::wstring_view text, std::wstring_view delimiters, std::vector<std::wstring>& tokens,
                 size_t maxCount = 0);

// The classes of characters that MakeRandomString draws from.
inline constexpr unsigned kRandomDigits = 1;
inline constexpr unsigned kRandomLowerCase = 2;
inline constexpr unsigned kRandomUpperCase = 4;

// Empty if the flags select no class.
std::string MakeRandomString(size_t length, unsigned flags);

std::wstring IntToWString(int value);
// "a,b,c,d"
std::string FormatRectString(int a, int b, int c, int d);
