#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tests/support/picture.h"
#include "tests/ui/support/skin_builder.h"
#include "ui/controls/window_root.h"
#include "ui/skin/skin_manager.h"

inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }
void PrintTo(const RECT& rect, std::ostream* out);

namespace test {

struct Message {
  bool operator==(const Message&) const = default;

  UINT id;
  WPARAM wParam;
  LPARAM lParam;
};

void PrintTo(const Message& message, std::ostream* out);

struct WindowOptions {
  SIZE size{200, 100};
  DWORD style = WS_POPUP;
  HWND parent = nullptr;
  POINT corner{100, 100};
};

// A real, visible window that keeps what reaches its own procedure. Points are in its client coordinates.
class HostWindow {
 public:
  explicit HostWindow(const WindowOptions& options = {});
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  ~HostWindow() { DestroyWindow(window_); }

  HWND Hwnd() const { return window_; }
  POINT OnScreen(POINT point) const;
  void Resize(SIZE size) const;

  // The whole window, after it has painted what was invalid.
  Picture Look() const;

  // Mouse messages without the pointer: quick, and exact in their number.
  LRESULT Send(UINT message, POINT point, WPARAM keys = 0) const;
  // Moves there, presses and releases, and dispatches what that posted.
  void Click(POINT point) const;

  // Removes and returns the kept messages of that range.
  std::vector<Message> Take(UINT first, UINT last);
  std::vector<Message> Take(UINT id) { return Take(id, id); }

  // The host's own handling: a result in place of the system's default.
  std::function<std::optional<LRESULT>(const Message&)> onMessage;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam);

  HWND window_;
  std::vector<Message> heard_;
};

// The first descendant of that name, depth first; null if there is none.
ZarnUI::CZarnUIBase* FindDescendant(const ZarnUI::CZarnUIBase& control, std::wstring_view name);
POINT CenterOf(const ZarnUI::CZarnUIBase& control);

// A host window with a skin of its own attached and laid out.
class SkinnedWindow : public HostWindow {
 public:
  // The template 1 with this content, designed at the window's size: see WindowTemplate and SkinPackage.
  explicit SkinnedWindow(std::string_view content, const Entries& images = {}, const WindowOptions& options = {});
  // A template, so that `{}` in second place means "no images" rather than the id 0.
  SkinnedWindow(std::string_view package, std::integral auto templateId, const WindowOptions& options = {})
      : HostWindow{options} {
    Attach(package, templateId);
  }
  ~SkinnedWindow() { DestroyWindow(Hwnd()); }

  ZarnUI::CSkinManager& Skin() { return skin_; }
  ZarnUI::CZarnWnd& Root() const { return Require<ZarnUI::CZarnWnd>(skin_.GetRootByHwnd(Hwnd())); }

  // Among the root's descendants, then the frame's. A control that is not there ends the test.
  template <class Control = ZarnUI::CZarnUIBase>
  Control& Find(std::wstring_view name) const {
    return Require<Control>(Search(name));
  }

 private:
  template <class Control>
  static Control& Require(ZarnUI::CZarnUIBase* control) {
    if (auto* const found = dynamic_cast<Control*>(control)) return *found;
    throw std::runtime_error{"The window has no such control."};
  }
  void Attach(std::string_view package, int templateId);
  ZarnUI::CZarnUIBase* Search(std::wstring_view name) const;

  ZarnUI::CSkinManager skin_;
};

}  // namespace test
