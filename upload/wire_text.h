// The encodings on the wire. None of these reads or changes a locale, so any thread may call them.
#pragma once

#include <string>
#include <string_view>

// To GBK, whatever the system's code page. A character that GBK lacks becomes "?", never a look-alike.
std::string UnicodeToAnsi(std::wstring_view text);
// From GBK, up to the first NUL. Empty if that is not valid GBK.
std::wstring AnsiToUnicode(std::string_view text);
// To the ANSI code page of the calling thread, also without look-alikes.
std::string UnicodeToThreadAnsi(std::wstring_view text);
