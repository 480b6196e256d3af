#include "tests/support/capture_user.h"

#include <gtest/gtest.h>

#include "tests/support/wait.h"

namespace test {
namespace {

constexpr UINT kNeverDoubleMs = 1;
constexpr UINT kAlwaysDoubleMs = 5000;

CaptureUser* g_user = nullptr;

// The thread's first visible dialog that matches.
HWND FindDialog(const std::function<bool(HWND)>& matches) {
  for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, WC_DIALOG, nullptr));) {
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() && IsWindowVisible(window) && matches(window))
      return window;
  }
  return nullptr;
}

HWND FindOwnedDialog(HWND owner, bool captioned) {
  return FindDialog([&](HWND window) {
    return GetWindow(window, GW_OWNER) == owner && ((GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) != 0) == captioned;
  });
}

}  // namespace

LONG CaptureUser::Run(IScreenCapture* control, const Script& script) {
  LONG result = -1;
  Run([&] { EXPECT_EQ(control->DoScreenCapture(nullptr, &result), S_OK); }, script);
  return result;
}

void CaptureUser::Run(const std::function<void()>& capture, const Script& script) {
  CaptureUser user{script};
  g_user = &user;
  user.hostFiber_ = ConvertThreadToFiber(nullptr);
  user.scriptFiber_ = CreateFiber(0, Play, &user);
  user.timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnIdle);
  const UINT doubleClickTime = GetDoubleClickTime();
  SetDoubleClickTime(kNeverDoubleMs);

  capture();

  // The action that ended the capture has yet to return.
  KillTimer(nullptr, std::exchange(user.timer_, 0));
  while (!user.scriptDone_) {
    PumpMessages();
    user.Resume();
  }
  SetDoubleClickTime(doubleClickTime);
  DeleteFiber(user.scriptFiber_);
  ConvertFiberToThread();
  g_user = nullptr;
}

void CALLBACK CaptureUser::Play(void* self) {
  auto& user = *static_cast<CaptureUser*>(self);
  user.dialog_ = FindDialog([](HWND) { return true; });
  EXPECT_NO_THROW(user.script_(user));
  user.scriptDone_ = true;
  SwitchToFiber(user.hostFiber_);
}

void CALLBACK CaptureUser::OnIdle(HWND, UINT, UINT_PTR, DWORD) {
  if (!g_user->scriptDone_) return g_user->Resume();
  ADD_FAILURE() << "The script is over, but the capture is not.";
  PostMessageW(GetLastActivePopup(g_user->dialog_), WM_CLOSE, 0, 0);
}

void CaptureUser::Resume() {
  SwitchToFiber(scriptFiber_);
  // Started anew, so that the thread goes idle in between: only then does what it has painted reach the screen.
  if (timer_) timer_ = SetTimer(nullptr, timer_, USER_TIMER_MINIMUM, OnIdle);
}

void CaptureUser::Settle() { SwitchToFiber(hostFiber_); }

bool CaptureUser::Await(const std::function<bool()>& condition) {
  for (const ULONGLONG start = GetTickCount64(); GetTickCount64() - start < kPatienceMs; Settle()) {
    if (condition()) return true;
  }
  return false;
}

void CaptureUser::MoveTo(POINT to) {
  MovePointer(to);
  Settle();
}

void CaptureUser::PressAt(POINT at) {
  MoveTo(at);
  Press();
  Settle();
}

void CaptureUser::Lift() {
  test::Lift();
  Settle();
}

void CaptureUser::Drag(std::initializer_list<POINT> path) {
  PressAt(*path.begin());
  for (auto point = path.begin() + 1; point != path.end(); ++point) MoveTo(*point);
  Lift();
}

void CaptureUser::Select(const RECT& area) { Drag({{area.left, area.top}, {area.right - 1, area.bottom - 1}}); }

void CaptureUser::Click(POINT at, Button button) {
  MoveTo(at);
  Press(button);
  test::Lift(button);
  Settle();
}

void CaptureUser::DoubleClick(POINT at) {
  Click(at);
  SetDoubleClickTime(kAlwaysDoubleMs);
  Press();
  Lift();
  SetDoubleClickTime(kNeverDoubleMs);
}

void CaptureUser::Click(Tool tool) {
  RECT bar{};
  ASSERT_TRUE(GetWindowRect(Toolbar(), &bar)) << "The toolbar is not shown.";
  Click(POINT{bar.left + static_cast<int>(tool), (bar.top + bar.bottom) / 2});
}

void CaptureUser::Tap(WORD virtualKey) {
  TapKey(virtualKey);
  Settle();
}

void CaptureUser::EnterFileName(const wchar_t* path) {
  const HWND prompt = AwaitPrompt(dialog_);
  ASSERT_TRUE(IsChild(prompt, GetFocus()));
  SetWindowTextW(GetFocus(), path);
  Tap(VK_RETURN);
}

HWND CaptureUser::Toolbar() const { return FindOwnedDialog(dialog_, false); }

HWND CaptureUser::FileDialog() const { return FindOwnedDialog(dialog_, true); }

HWND CaptureUser::AwaitPrompt(HWND owner) {
  HWND prompt = nullptr;
  EXPECT_TRUE(Await([&] { return (prompt = FindOwnedDialog(owner, true)) && GetActiveWindow() == prompt; }));
  return prompt;
}

}  // namespace test
