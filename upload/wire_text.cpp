#include "upload/wire_text.h"

#include "framework/util/text.h"

namespace {

constexpr UINT kGbk = 936;

}  // namespace

std::string UnicodeToAnsi(std::wstring_view text) { return WideToCodePage(text, kGbk, WC_NO_BEST_FIT_CHARS); }

std::wstring AnsiToUnicode(std::string_view text) {
  return CodePageToWide(text.substr(0, text.find('\0')), kGbk, MB_ERR_INVALID_CHARS);
}

std::string UnicodeToThreadAnsi(std::wstring_view text) {
  const std::string converted = WideToCodePage(text, CP_THREAD_ACP, WC_NO_BEST_FIT_CHARS);
  // The flag is refused where the code page is UTF-8, which has no need of it.
  return converted.empty() ? WideToCodePage(text, CP_THREAD_ACP) : converted;
}
