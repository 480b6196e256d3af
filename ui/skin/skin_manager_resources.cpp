// A skin's colours, fonts and cursors, and the registry of its controls' timers.
#include <algorithm>
#include <iterator>

#include "ui/skin/skin_manager.h"
#include "ui/skin/words.h"
#include "ui/ui_base.h"

namespace ZarnUI {
namespace {

#define SYSTEM_COLOR(name) \
  { L## #name, name }
constexpr Word<int> kSystemColors[] = {SYSTEM_COLOR(COLOR_SCROLLBAR),
                                       SYSTEM_COLOR(COLOR_BACKGROUND),
                                       SYSTEM_COLOR(COLOR_ACTIVECAPTION),
                                       SYSTEM_COLOR(COLOR_INACTIVECAPTION),
                                       SYSTEM_COLOR(COLOR_MENU),
                                       SYSTEM_COLOR(COLOR_WINDOW),
                                       SYSTEM_COLOR(COLOR_WINDOWFRAME),
                                       SYSTEM_COLOR(COLOR_MENUTEXT),
                                       SYSTEM_COLOR(COLOR_WINDOWTEXT),
                                       SYSTEM_COLOR(COLOR_CAPTIONTEXT),
                                       SYSTEM_COLOR(COLOR_ACTIVEBORDER),
                                       SYSTEM_COLOR(COLOR_INACTIVEBORDER),
                                       SYSTEM_COLOR(COLOR_APPWORKSPACE),
                                       SYSTEM_COLOR(COLOR_HIGHLIGHT),
                                       SYSTEM_COLOR(COLOR_HIGHLIGHTTEXT),
                                       SYSTEM_COLOR(COLOR_BTNFACE),
                                       SYSTEM_COLOR(COLOR_BTNSHADOW),
                                       SYSTEM_COLOR(COLOR_GRAYTEXT),
                                       SYSTEM_COLOR(COLOR_BTNTEXT),
                                       SYSTEM_COLOR(COLOR_INACTIVECAPTIONTEXT),
                                       SYSTEM_COLOR(COLOR_BTNHIGHLIGHT),
                                       SYSTEM_COLOR(COLOR_3DDKSHADOW),
                                       SYSTEM_COLOR(COLOR_3DLIGHT),
                                       SYSTEM_COLOR(COLOR_INFOTEXT),
                                       SYSTEM_COLOR(COLOR_INFOBK),
                                       SYSTEM_COLOR(COLOR_HOTLIGHT),
                                       SYSTEM_COLOR(COLOR_GRADIENTACTIVECAPTION),
                                       SYSTEM_COLOR(COLOR_GRADIENTINACTIVECAPTION),
                                       SYSTEM_COLOR(COLOR_MENUHILIGHT),
                                       SYSTEM_COLOR(COLOR_MENUBAR)};
#undef SYSTEM_COLOR

const Word<const wchar_t*> kSystemCursors[] = {
    {L"arrow", IDC_ARROW},   {L"ibeam", IDC_IBEAM},       {L"wait", IDC_WAIT},
    {L"cross", IDC_CROSS},   {L"uparrow", IDC_UPARROW},   {L"size", IDC_SIZE},
    {L"icon", IDC_ICON},     {L"sizenwse", IDC_SIZENWSE}, {L"sizenesw", IDC_SIZENESW},
    {L"sizewe", IDC_SIZEWE}, {L"sizens", IDC_SIZENS},     {L"sizeall", IDC_SIZEALL},
    {L"no", IDC_NO},         {L"hand", IDC_HAND},         {L"appstarting", IDC_APPSTARTING},
    {L"help", IDC_HELP}};

template <class Record>
const Record* FindRecord(const std::vector<Record>& records, std::wstring_view id) noexcept {
  const auto found = std::ranges::find(records, id, &Record::id);
  return found == records.end() ? nullptr : &*found;
}

COLORREF LiteralColor(std::wstring_view text) {
  return text.starts_with(L'#') ? CSkinManager::SysColorByName(text.substr(1)) : ParseRgb(text);
}

std::wstring SystemFace() {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  return font.lfFaceName;
}

}  // namespace

void CSkinManager::AddColor(const CXMLAttribute& entry) {
  colors_.push_back({entry.GetString(L"id"), entry.GetBool(L"canadjust"), LiteralColor(entry.GetString(L"value"))});
}

COLORREF CSkinManager::ParseColor(std::wstring_view text) const {
  if (text.empty() || text.starts_with(L'#') || text.starts_with(L"RGB(")) return LiteralColor(text);
  const CSkinColor* const record = FindRecord(colors_, text);
  return record ? record->value : CLR_INVALID;
}

COLORREF CSkinManager::SysColorByName(std::wstring_view name) noexcept {
  const int index = ValueOf(kSystemColors, name, -1);
  return index < 0 ? 0 : GetSysColor(index);
}

void CSkinManager::AddFont(const CXMLAttribute& entry) {
  CSkinFont record;
  record.systemfont = entry.GetTagName() == L"systemfont";
  record.face = record.systemfont ? SystemFace() : entry.GetString(L"fontface");
  record.id = entry.GetString(L"id");
  record.size = entry.GetInt(L"fontsize");
  record.underline = entry.GetBool(L"underline");
  record.italic = entry.GetBool(L"italic");
  record.bold = entry.GetBool(L"bold");
  record.font = CreateFont(record);
  fonts_.push_back(std::move(record));
}

win::Font CSkinManager::CreateFont(const CSkinFont& record) noexcept {
  LOGFONTW font{};
  font.lfHeight = record.size;
  font.lfUnderline = record.underline;
  font.lfItalic = record.italic;
  font.lfWeight = record.bold ? FW_BOLD : FW_DONTCARE;
  record.face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return win::Font{CreateFontIndirectW(&font)};
}

HFONT CSkinManager::FindFont(std::wstring_view id) const noexcept {
  const CSkinFont* const record = FindRecord(fonts_, id);
  return record ? record->font.Get() : nullptr;
}

void CSkinManager::AddCursor(const CXMLAttribute& entry) {
  CSkinCursor record{nullptr, entry.GetString(L"id"), entry.GetString(L"value")};
  record.cursor = LoadCursor(record);
  cursors_.push_back(std::move(record));
}

HCURSOR CSkinManager::LoadCursor(const CSkinCursor& record) const {
  // Without a folder, the path would lead to the root of whichever drive is current, where anyone may put a file for
  // every user's host to parse.
  if (skinFolder_.empty()) return nullptr;
  return LoadCursorFromFileW((skinFolder_ + L"\\skin\\" + record.value).c_str());
}

HCURSOR CSkinManager::GetCursor(std::wstring_view name) const noexcept {
  if (const CSkinCursor* const record = FindRecord(cursors_, name); record && record->cursor) return record->cursor;
  const wchar_t* const id = ValueOf(kSystemCursors, name, nullptr);
  return id ? ::LoadCursorW(nullptr, id) : nullptr;
}

void CSkinManager::RemoveTimer(CZarnUIBase* control, UINT id) noexcept {
  const auto timer = std::ranges::find(timers_, CControlTimer{control, id});
  if (timer != timers_.end()) timers_.erase(timer);
}

std::vector<CControlTimer> CSkinManager::GetTimersById(UINT id) const {
  std::vector<CControlTimer> found;
  std::ranges::copy_if(timers_, std::back_inserter(found), [id](const CControlTimer& timer) { return timer.id == id; });
  return found;
}

bool CSkinManager::HasTimer(const CControlTimer& timer) const noexcept {
  return std::ranges::find(timers_, timer) != timers_.end();
}

bool CSkinManager::HasTimer(HWND host, UINT id) const noexcept {
  return std::ranges::any_of(
      timers_, [&](const CControlTimer& timer) { return timer.id == id && timer.control->GetHostWnd() == host; });
}

}  // namespace ZarnUI
