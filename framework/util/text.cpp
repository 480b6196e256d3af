#include "framework/util/text.h"

#include <random>

namespace {

template <class Char>
std::basic_string_view<Char> ViewOrEmpty(const Char* text) {
  return text ? text : std::basic_string_view<Char>{};
}

template <class Char>
std::basic_string<Char>& Replace(std::basic_string<Char>& text, std::basic_string_view<Char> from,
                                 std::basic_string_view<Char> to) {
  if (from.empty()) return text;
  // Searching again from the start never ends if `to` contains `from`, and may not end for a longer `to` that merely
  // overlaps it ("ab" to "bbaa" in "aabb"). Once the text has outgrown what one pass could make of it many times over,
  // the search only moves forwards.
  constexpr size_t kGrowthAllowance = 16;
  const size_t limit = to.find(from) == to.npos ? kGrowthAllowance * text.size() * (to.size() + 1) : 0;
  for (size_t at = text.find(from); at != text.npos; at = text.find(from, text.size() < limit ? 0 : at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

std::string WideToCodePage(std::wstring_view text, UINT codePage, DWORD flags) {
  const auto convert = [&](char* out, size_t room) {
    return WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), out, static_cast<int>(room),
                               nullptr, nullptr);
  };
  if (text.empty()) return {};
  std::string result(convert(nullptr, 0), '\0');
  convert(result.data(), result.size());
  return result;
}

std::wstring CodePageToWide(std::string_view text, UINT codePage, DWORD flags) {
  const auto convert = [&](wchar_t* out, size_t room) {
    return MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), out,
                               static_cast<int>(room));
  };
  if (text.empty()) return {};
  std::wstring result(convert(nullptr, 0), L'\0');
  convert(result.data(), result.size());
  return result;
}

bool WideToUtf8(const wchar_t* text, std::unique_ptr<char[]>& utf8, int& length) {
  if (!text) return false;
  const std::string converted = WideToUtf8(text);
  utf8 = std::make_unique<char[]>(converted.size() + 1);
  length = static_cast<int>(converted.copy(utf8.get(), converted.size()));
  return true;
}

std::string WideToUtf8(const wchar_t* text) { return WideToCodePage(ViewOrEmpty(text), CP_UTF8); }

int WStringToUtf8(const std::wstring& text, std::string& utf8) {
  utf8 = WideToUtf8(text.c_str());
  return static_cast<int>(utf8.size());
}

std::wstring Utf8ToWString(const char* text) { return CodePageToWide(ViewOrEmpty(text), CP_UTF8); }

std::string WStringToAnsi(const wchar_t* text) { return WideToCodePage(ViewOrEmpty(text), CP_ACP); }

std::wstring AnsiToWString(const char* text) { return CodePageToWide(ViewOrEmpty(text), CP_ACP); }

std::string& ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  return Replace(text, from, to);
}

std::wstring& ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
  return Replace(text, from, to);
}

void SplitString(std::wstring_view text, std::wstring_view delimiters, std::vector<std::wstring>& tokens,
                 size_t maxCount) {
  for (size_t begin = 0, step = 0; begin < text.size(); ++step) {
    const size_t end = maxCount != 0 && step == maxCount ? text.npos : text.find_first_of(delimiters, begin);
    if (end != begin) tokens.emplace_back(text.substr(begin, end - begin));
    begin = text.find_first_not_of(delimiters, end);
  }
}

std::string MakeRandomString(size_t length, unsigned flags) {
  static constexpr struct {
    unsigned flag;
    char first;
    unsigned count;
  } kClasses[] = {{kRandomDigits, '0', 10}, {kRandomLowerCase, 'a', 26}, {kRandomUpperCase, 'A', 26}};

  if (!(flags & (kRandomDigits | kRandomLowerCase | kRandomUpperCase))) return {};
  // Not rand(): its state lives in a C run-time library that the host may be using too.
  std::minstd_rand draw{std::random_device{}()};
  std::string text;
  while (text.size() < length) {
    const auto& drawn = kClasses[draw() % std::size(kClasses)];
    if (flags & drawn.flag) text += static_cast<char>(drawn.first + draw() % drawn.count);
  }
  return text;
}

std::wstring IntToWString(int value) { return std::to_wstring(value); }

std::string FormatRectString(int a, int b, int c, int d) {
  return std::to_string(a) + ',' + std::to_string(b) + ',' + std::to_string(c) + ',' + std::to_string(d);
}
