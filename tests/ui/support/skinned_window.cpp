/*
 * Hosts a skin in a real window and lets tests send it input, read the messages it got and look at
 * its pixels. Procedure finds the HostWindow through the window's user data, keeps each message
 * and offers it to onMessage before the system's default. SkinnedWindow creates the host first,
 * then attaches a skin and forces a layout, so controls can be searched once its constructor is
 * done.
 */
#include "tests/ui/support/skinned_window.h"

#include <algorithm>
#include <iterator>

#include "tests/support/wait.h"
#include "ui/controls/frame.h"

using ZarnUI::CZarnUIBase;

// GoogleTest finds this by the argument's namespace, so it has to stay in the global one, like
// RECT.
void PrintTo(const RECT& rect, std::ostream* out) {
  *out << '(' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ')';
}

namespace test {

// The halves are printed unsigned, so a coordinate of -1 shows as 65535.
void PrintTo(const Message& message, std::ostream* out) {
  *out << message.id << '(' << message.wParam << ", " << LOWORD(message.lParam) << ':' << HIWORD(message.lParam) << ')';
}

HostWindow::HostWindow(const WindowOptions& options) {
  WNDCLASSW type{};
  type.lpfnWndProc = Procedure;
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  type.lpszClassName = L"TestHost";
  // Fails from the second window on, because the class already exists; the first registration goes
  // on serving them all.
  RegisterClassW(&type);
  window_ = CreateWindowExW(options.style & WS_CHILD ? 0 : WS_EX_TOPMOST, type.lpszClassName, L"Host",
                            options.style | WS_VISIBLE, options.corner.x, options.corner.y, options.size.cx,
                            options.size.cy, options.parent, nullptr, nullptr, nullptr);
  // Set only after creation, so messages sent during it get the default handling and are not kept.
  // The stored pointer is also why a host can't be copied.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT CALLBACK HostWindow::Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
  if (auto* const host = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    const Message message{id, wParam, lParam};
    // Kept before the handler runs, so a handler that calls Take also finds the current message.
    host->heard_.push_back(message);
    if (const auto result = host->onMessage ? host->onMessage(message) : std::nullopt) return *result;
  }
  return DefWindowProcW(window, id, wParam, lParam);
}

POINT HostWindow::OnScreen(POINT point) const {
  ClientToScreen(window_, &point);
  return point;
}

void HostWindow::Resize(SIZE size) const {
  SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Picture HostWindow::Look() const {
  PumpMessages();
  // The window's own context, unlike the screen's, does not wait for the display to catch up.
  RECT area{};
  GetWindowRect(window_, &area);
  // The whole-window context starts at the window's own corner, so a window at (100, 100) sized
  // 200 by 100 becomes (0, 0, 200, 100).
  OffsetRect(&area, -area.left, -area.top);
  return Picture::Of(win::WindowDC{window_, win::WindowDC::Area::Whole}, area);
}

LRESULT HostWindow::Send(UINT message, POINT point, WPARAM keys) const {
  return SendMessageW(window_, message, keys, MAKELPARAM(point.x, point.y));
}

void HostWindow::Click(POINT point) const {
  Send(WM_MOUSEMOVE, point);
  Send(WM_LBUTTONDOWN, point, MK_LBUTTON);
  Send(WM_LBUTTONUP, point);
  PumpMessages();
}

// Both ends of the range count. The taken messages keep their order, and the others stay for a
// later call.
std::vector<Message> HostWindow::Take(UINT first, UINT last) {
  const auto wanted = [=](const Message& message) { return message.id >= first && message.id <= last; };
  std::vector<Message> taken;
  std::ranges::copy_if(heard_, std::back_inserter(taken), wanted);
  std::erase_if(heard_, wanted);
  return taken;
}

CZarnUIBase* FindDescendant(const CZarnUIBase& control, std::wstring_view name) {
  for (CZarnUIBase* child : control.Children())
    if (CZarnUIBase* const found = child->GetName() == name ? child : FindDescendant(*child, name)) return found;
  return nullptr;
}

POINT CenterOf(const CZarnUIBase& control) {
  const RECT rect = control.GetRect();
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

SkinnedWindow::SkinnedWindow(std::string_view content, const Entries& images, const WindowOptions& options)
    : SkinnedWindow{SkinPackage(WindowTemplate(options.size, content), images), 1, options} {}

void SkinnedWindow::Attach(std::string_view package, int templateId) {
  skin_.LoadSkin(package);
  skin_.AttachWindow(Hwnd(), templateId);
  // The window got its size before the skin was attached, so the message is repeated to bring
  // about the layout.
  SendMessageW(Hwnd(), WM_SIZE, 0, 0);
  PumpMessages();
}

CZarnUIBase* SkinnedWindow::Search(std::wstring_view name) const {
  CZarnUIBase* const found = FindDescendant(Root(), name);
  // Children() does not include the frame, hence the second search. A name that exists in both
  // gives the root's control.
  return found || !Root().GetFrame() ? found : FindDescendant(*Root().GetFrame(), name);
}

}  // namespace test
