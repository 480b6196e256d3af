#include "platform/com/dialog.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/com/guard.h"

namespace {

constexpr UINT kTemplate = 1;

// Posts itself WM_APP when it is made, and answers that with the given function.
struct Scripted : com::Dialog {
  explicit Scripted(std::function<LRESULT(Scripted&)> answer) : Dialog{kTemplate}, answer{std::move(answer)} {}

  std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM) override {
    if (message == WM_INITDIALOG) PostMessageW(Window(), WM_APP, 0, 0);
    return message == WM_APP ? std::optional{answer(*this)} : std::nullopt;
  }

  std::function<LRESULT(Scripted&)> answer;
};

TEST(Dialog, AModalOneReturnsItsEndCodeOrThrowsWhatItsHandlerThrew) {
  Scripted dialog{[](Scripted&) -> LRESULT { throw std::bad_alloc{}; }};
  EXPECT_EQ(com::Guard([&] { dialog.DoModal(nullptr); }), E_OUTOFMEMORY);
  EXPECT_FALSE(dialog.Window());

  dialog.answer = [](Scripted& self) { return self.End(42), 0; };
  EXPECT_EQ(dialog.DoModal(nullptr), 42);
}

TEST(Dialog, AModelessOneAnswersMessagesAndTakesItsWindowWithIt) {
  HWND window = nullptr;
  {
    Scripted dialog{[](Scripted&) { return 1234; }};
    ASSERT_TRUE(dialog.Create(nullptr));
    window = dialog.Window();
    EXPECT_TRUE(dialog.Create(nullptr));
    EXPECT_EQ(dialog.Window(), window);
    EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 1234);
  }
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
