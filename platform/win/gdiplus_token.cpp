#include "platform/win/gdiplus_token.h"

#include <objidl.h>

#include <gdiplus.h>

#include <mutex>

#include "platform/win/lock.h"

namespace win {
namespace {

SlimLock g_lock;
int g_holders = 0;
ULONG_PTR g_startup = 0;

}  // namespace

GdiplusToken::GdiplusToken() noexcept {
  const std::scoped_lock locked{g_lock};
  const Gdiplus::GdiplusStartupInput input;
  held_ = g_holders > 0 || Gdiplus::GdiplusStartup(&g_startup, &input, nullptr) == Gdiplus::Ok;
  if (held_) ++g_holders;
}

GdiplusToken::~GdiplusToken() {
  const std::scoped_lock locked{g_lock};
  if (held_ && --g_holders == 0) Gdiplus::GdiplusShutdown(g_startup);
}

}  // namespace win
