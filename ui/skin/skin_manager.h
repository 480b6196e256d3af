#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/gdi.h"
#include "ui/draw/layers.h"
#include "ui/draw/ux_theme.h"
#include "ui/skin/skin_package.h"
#include "ui/skin/xml_attribute.h"

namespace ZarnUI {

class CUIBitmap;
class CZarnMenu;
class CZarnMenuSkin;
class CZarnScrollbar;
class CZarnUIBase;
class CZarnWnd;

struct CSkinColor {
  std::wstring id;
  bool canadjust = false;
  COLORREF value = 0;
};

struct CSkinFont {
  win::Font font;
  std::wstring id;
  std::wstring face;
  int size = 0;
  bool underline = false;
  bool italic = false;
  bool bold = false;
  bool systemfont = false;
};

struct CSkinCursor {
  HCURSOR cursor = nullptr;
  std::wstring id;
  std::wstring value;  // A file name.
};

struct CControlTimer {
  bool operator==(const CControlTimer&) const = default;

  CZarnUIBase* control;
  UINT id;
};

struct CWndTemplate {
  std::wstring id;
  std::wstring name;
  std::unique_ptr<CZarnWnd> root;  // Built for the first window that asks; every window gets a clone.
  CXMLAttribute element;
};

// One loaded skin: its resources and templates, the factory of its controls, and their timers. It must outlive the
// windows attached to it and the controls it built. Every look-up gives the first exact match. User-interface thread
// only.
class CSkinManager {
 public:
  CSkinManager();
  CSkinManager(const CSkinManager&) = delete;
  CSkinManager& operator=(const CSkinManager&) = delete;
  ~CSkinManager();

  // Whatever is missing or broken leaves less loaded. Once a skin is loaded, further calls do nothing.
  void LoadSkin(HINSTANCE module, const wchar_t* type, int id);
  void LoadSkin(std::string_view package);
  // Reads from the first "zarnres" among the element and its later siblings, and the templates that follow it.
  void LoadResources(CXMLAttribute first);
  void Clear();

  // Leaves the window as it is if it is subclassed already, or if there is no such template.
  void AttachWindow(HWND window, int templateId);
  CZarnUIBase* GetRootByHwnd(HWND window) const noexcept;
  bool GetWindowRoot(std::wstring_view templateId, HWND host, std::unique_ptr<CZarnWnd>& root);
  // Makes a child of `parent` from each child element that names a control, and so on downwards.
  void BuildControls(const CXMLAttribute& element, HWND host, CZarnUIBase* parent);
  // The template, for a panel to clone.
  CZarnScrollbar* FindScrollbar(int id) const;
  CZarnUIBase* FindTemplateById(int id) const;
  CUxTheme* GetThemeApi() noexcept { return &theme_; }

  // Popup menus: see CZarnMenu. The painter draws the owner-drawn menu items of every attached window, and is not
  // owned.
  const std::vector<std::unique_ptr<CZarnMenuSkin>>& GetMenuSkins() const noexcept { return menuSkins_; }
  CZarnMenu* GetMenuPainter() const noexcept { return menuPainter_; }
  void SetMenuPainter(CZarnMenu* painter) noexcept { menuPainter_ = painter; }
  // For WH_CALLWNDPROC. While it is installed, the data of each of the thread's popup menus must be a CZarnMenu or
  // null.
  static LRESULT CALLBACK MenuWindowHook(int code, WPARAM wParam, LPARAM lParam);

  // "#" and the name of a system colour, "RGB(r,g,b)", or a colour's id. Black if empty; CLR_INVALID if unknown.
  COLORREF ParseColor(std::wstring_view text) const;
  static COLORREF SysColorByName(std::wstring_view name) noexcept;
  HFONT FindFont(std::wstring_view id) const noexcept;
  static win::Font CreateFont(const CSkinFont& record) noexcept;
  HCURSOR GetCursor(std::wstring_view name) const noexcept;
  // Null for a skin without a folder: its cursor names fall through to the system's.
  HCURSOR LoadCursor(const CSkinCursor& record) const;

  CUIBitmap* FindImage(std::wstring_view name) const noexcept;
  // Draws in nine parts, `alphaPercent` transparent; a layer's empty rectpos becomes the whole image. 0 if there is no
  // such image, or no layer.
  int DrawImage(HDC dc, const RECT& dest, ImageAttribute* layer, bool transparent, int alphaPercent) const;

  // A tick reaches every control that registered its id, in whichever window.
  void AddTimer(CZarnUIBase* control, UINT id) { timers_.push_back({control, id}); }
  void RemoveTimer(CZarnUIBase* control, UINT id) noexcept;
  std::vector<CControlTimer> GetTimersById(UINT id) const;
  bool HasTimer(const CControlTimer& timer) const noexcept;
  bool HasTimer(HWND host, UINT id) const noexcept;

 private:
  void LoadPackage(bool opened);
  void LoadDocument();
  void LoadTemplate(const CXMLAttribute& element);
  void AddImage(const CXMLAttribute& entry);
  void AddFont(const CXMLAttribute& entry);
  void AddCursor(const CXMLAttribute& entry);
  void AddColor(const CXMLAttribute& entry);

  CZarnMenu* menuPainter_ = nullptr;
  CSkinPackage package_;    // Open only while the skin loads.
  TiXmlDocument document_;  // Templates and controls keep handles on its elements.
  std::vector<CWndTemplate> windowTemplates_;
  std::vector<CSkinFont> fonts_;
  std::vector<CSkinCursor> cursors_;
  std::vector<CSkinColor> colors_;
  std::vector<std::unique_ptr<CUIBitmap>> images_;
  std::vector<std::unique_ptr<CZarnMenuSkin>> menuSkins_;
  std::vector<std::unique_ptr<CZarnScrollbar>> scrollbarTemplates_;
  std::vector<std::unique_ptr<CZarnUIBase>> controlTemplates_;
  std::vector<CControlTimer> timers_;
  std::wstring skinFolder_;  // Where cursor files are looked for. A skin from resources or memory has none.
  CUxTheme theme_;
  bool loaded_ = false;
};

}  // namespace ZarnUI
