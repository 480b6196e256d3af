/*
 * Lets a script on a second thread act on windows of the calling thread. Do sends WM_APP to a
 * hidden message-only window, with the address of the function in lParam, and Perform calls it
 * there. Since SendMessageW returns after the call, the function may refer to the script's locals.
 * The waits and the pointer moves are built on Do.
 */
#include "tests/ui/support/user_thread.h"

#include <thread>

#include "tests/support/input.h"
#include "tests/support/wait.h"

namespace test {
namespace {

LRESULT CALLBACK Perform(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_APP) return DefWindowProcW(window, message, wParam, lParam);
  (*reinterpret_cast<const std::function<void()>*>(lParam))();
  return 0;
}

}  // namespace

HMENU MenuOf(HWND menuWindow) { return reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0)); }

UserThread::UserThread()
    : window_{CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)} {
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Perform));
}

void UserThread::Run(const std::function<void(UserThread&)>& script) {
  UserThread user;
  bool done = false;
  // Declared last, so it is joined before `done` and `user`, which it refers to, are destroyed.
  const std::jthread thread{[&] {
    script(user);
    // Set on the windows' thread, where the loop below reads it, so a plain bool is enough.
    user.Do([&] {
      done = true;
      // A script that failed may have left a loop running.
      EndMenu();
      ReleaseCapture();
    });
  }};
  while (!WaitUntil([&] { return done; })) continue;
}

void UserThread::Do(const std::function<void()>& action) const {
  SendMessageW(window_, WM_APP, 0, reinterpret_cast<LPARAM>(&action));
}

bool UserThread::Await(const std::function<bool()>& condition) const {
  return WaitUntil([&] {
    bool holds = false;
    Do([&] { holds = condition(); });
    return holds;
  });
}

void UserThread::MoveTo(POINT to) const {
  Do([to] { MovePointer(to); });
}

HWND UserThread::AwaitMenu(HWND known) const {
  HWND menu = nullptr;
  // Goes on from the last window until one fits. A poll without success leaves `menu` null, so the
  // next starts from the top.
  const auto found = [&] {
    do menu = FindWindowExW(nullptr, menu, L"#32768", nullptr);
    while (menu && (menu == known || !IsWindowVisible(menu)));
    return menu != nullptr;
  };
  return Await(found) ? menu : nullptr;
}

bool UserThread::PointAtItem(HWND menuWindow, int position) const {
  const HMENU menu = MenuOf(menuWindow);
  if (!menu) return false;
  Do([&] {
    RECT item{};
    GetMenuItemRect(nullptr, menu, position, &item);
    MovePointer({(item.left + item.right) / 2, (item.top + item.bottom) / 2});
  });
  return Await([&] { return (GetMenuState(menu, position, MF_BYPOSITION) & MF_HILITE) != 0; });
}

}  // namespace test
