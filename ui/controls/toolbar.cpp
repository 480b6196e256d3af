#include "ui/controls/toolbar.h"

#include <algorithm>
#include <utility>

#include "ui/draw/drawing.h"
#include "ui/skin/skin_manager.h"

namespace ZarnUI {
namespace {

constexpr wchar_t kContainer[] = L"container";
constexpr wchar_t kLeftButton[] = L"leftbutton";
constexpr wchar_t kRightButton[] = L"rightbutton";

constexpr UINT kHoldTimer = 5;
constexpr UINT kHoldMilliseconds = 500;
constexpr UINT kTickMilliseconds = 10;
constexpr int kSlowPixels = 2;
constexpr int kFastPixels = 4;

}  // namespace

void CZarnToolbar::LoadFromXml(const CXMLAttribute* element) {
  CZarnPanel::LoadFromXml(element);
  container_ = Adopt(std::make_unique<CZarnPanel>());
  container_->SetTransparentBk(true);
  container_->SetName(kContainer);

  for (const CXMLAttribute& child : element->Children()) {
    const std::wstring tag = child.GetTagName();
    if (tag != kLeftButton && tag != kRightButton) continue;
    auto button = std::make_unique<CZarnButton>();
    button->LoadFromXml(&child);
    button->SetHostWnd(host_);
    button->SetSkin(skin_);
    if (skin_) skin_->BuildControls(child, host_, button.get());
    button->SetName(tag);
    (tag == kLeftButton ? left_ : right_).button = Adopt(std::move(button));
  }
}

std::unique_ptr<CZarnUIBase> CZarnToolbar::Clone() const {
  auto clone = CloneAs<CZarnToolbar>();
  clone->BindParts();
  return clone;
}

void CZarnToolbar::BindParts() {
  left_.button = dynamic_cast<CZarnButton*>(FindChildByName(kLeftButton));
  right_.button = dynamic_cast<CZarnButton*>(FindChildByName(kRightButton));
  container_ = dynamic_cast<CZarnPanel*>(FindChildByName(kContainer));
  if (left_.button) {
    left_.button->LButtonDown.Add(std::pair{this, &CZarnToolbar::OnLeftPressed});
    left_.button->LButtonUp.Add(std::pair{this, &CZarnToolbar::OnLeftReleased});
  }
  if (right_.button) {
    right_.button->LButtonDown.Add(std::pair{this, &CZarnToolbar::OnRightPressed});
    right_.button->LButtonUp.Add(std::pair{this, &CZarnToolbar::OnRightReleased});
  }
}

void CZarnToolbar::ForgetDescendant(const CZarnUIBase& leaving) {
  CZarnPanel::ForgetDescendant(leaving);
  Drop(container_, leaving);
  // A button that has gone will not be released.
  for (Side* side : {&left_, &right_})
    if (Drop(side->button, leaving) && side->held) Release(*side);
  // Items may have gone. The strip comes to rest with as many scrolled out as before, or with all that are left.
  first_ = std::min<int>(first_, std::ssize(Items()));
  offset_ = targetOffset_ = RestingOffset();
}

std::vector<CZarnUIBase*> CZarnToolbar::Items() const {
  return container_ ? container_->Children() : std::vector<CZarnUIBase*>{};
}

// By the design widths, which ScrollTo gives them: an item that has just been added has no other.
int CZarnToolbar::SumWidths(int from, int to) const {
  int sum = 0;
  int index = 0;
  for (const CZarnUIBase* item : Items()) {
    if (index >= from && (to < 0 || index <= to)) sum += RectWidth(item->GetDesignRect());
    ++index;
  }
  return sum;
}

int CZarnToolbar::RestingOffset() const { return first_ == 0 ? 0 : -SumWidths(0, first_ - 1); }

void CZarnToolbar::Layout(UINT, int, int) {
  if (!container_) return;
  RECT room = rect_;
  room.left += PlaceButton(left_, first_ > 0);
  room.right -= PlaceButton(right_, RectWidth(room) < SumWidths(first_, -1));
  container_->SetRect(room);
  ScrollTo(offset_);
  Invalidate();
}

int CZarnToolbar::PlaceButton(const Side& side, bool needed) {
  if (!side.button) return 0;
  if (!needed) {
    if (side.button->IsVisible()) side.button->SetVisible(false);
    return 0;
  }
  const int width = RectWidth(side.button->GetDesignRect());
  const int height = RectHeight(side.button->GetDesignRect());
  const POINT corner{&side == &left_ ? rect_.left : rect_.right - width, rect_.top + (RectHeight(rect_) - height) / 2};
  side.button->SetRect(RectAt(corner, width, height));
  side.button->SetVisible(true);
  return width;
}

void CZarnToolbar::ScrollTo(int offset) {
  if (!container_) return;
  const RECT room = container_->GetRect();
  int x = room.left + offset;
  for (CZarnUIBase* item : Items()) {
    const RECT design = item->GetDesignRect();
    item->SetRect(RectAt({x, room.top}, RectWidth(design), RectHeight(design)));
    x += RectWidth(design);
    item->SetVisible(x <= room.right);
  }

  // The last item to have left comes back as soon as there is room for it.
  if (const int width = SumWidths(first_ - 1, first_ - 1); first_ > 0 && room.right - x >= width) {
    --first_;
    // A held button leaves the items short of their stop, which must not become a gap before the first one.
    offset_ = std::min(offset_ + width, 0);
    // A slide that is still running would otherwise push every item out again, one after the other.
    targetOffset_ += width;
    Layout(0, 0, 0);
    right_.held = false;
    KillTimer(right_.fastTimer);
  }
  container_->Invalidate();
}

// A timer that is set twice ticks twice, and outlives one KillTimer.
void CZarnToolbar::RestartTimer(UINT id, UINT milliseconds) {
  KillTimer(id);
  SetTimer(id, milliseconds);
}

void CZarnToolbar::Press(Side& side) {
  side.held = true;
  RestartTimer(kHoldTimer, kHoldMilliseconds);
  SlideToNextItem(side, side.slowTimer);
}

void CZarnToolbar::Release(Side& side) {
  side.held = false;
  KillTimer(kHoldTimer);
}

bool CZarnToolbar::SlideToNextItem(const Side& side, UINT timer) {
  if (side.step < 0 ? first_ < 1 : first_ >= std::ssize(Items())) return false;
  first_ += side.step;
  targetOffset_ = RestingOffset();
  RestartTimer(timer, kTickMilliseconds);
  Layout(0, 0, 0);
  return true;
}

void CZarnToolbar::OnTimer(UINT id) {
  // A button is held no longer than the press, which the window's loss of the capture ends.
  if (!HostHasCapture()) {
    for (Side* side : {&left_, &right_})
      if (side->held) Release(*side);
  }
  if (id == kHoldTimer) KillTimer(kHoldTimer);
  for (const Side* side : {&left_, &right_}) {
    if (id == side->slowTimer || id == side->fastTimer) return Animate(*side, id);
    if (id == kHoldTimer && side->held && SlideToNextItem(*side, side->fastTimer)) return;
  }
}

void CZarnToolbar::Animate(const Side& side, UINT timer) {
  const bool fast = timer == side.fastTimer;
  offset_ -= side.step * (fast ? kFastPixels : kSlowPixels);
  const bool arrived = side.step < 0 ? offset_ >= targetOffset_ : offset_ <= targetOffset_;
  if (arrived && !(fast && side.held && SlideToNextItem(side, timer))) {
    offset_ = targetOffset_;
    KillTimer(timer);
  }
  ScrollTo(offset_);
}

}  // namespace ZarnUI
