// The base control's tree, geometry and state.
#include "ui/ui_base.h"

#include <algorithm>
#include <utility>

#include "ui/draw/drawing.h"
#include "ui/window/ui_wnd.h"

namespace ZarnUI {
namespace {

constexpr struct {
  unsigned bit;
  unsigned excludes;
} kExclusions[] = {
    {kStateNormal, kStateHot | kStateDown | kStateDisabled | kStateMoving},
    {kStateHot, kStateNormal | kStateDown | kStateDisabled},
    {kStateDown, kStateNormal | kStateHot | kStateDisabled},
    {kStateDisabled, kStateNormal | kStateHot | kStateDown | kStateMoving},
    {kStateChecked, kStateUnchecked},
    {kStateUnchecked, kStateChecked},
    {kStateMoving, kStateNormal | kStateDown | kStateDisabled},
};

// Alignment treats both directions alike.
struct Axis {
  LONG RECT::*start;
  LONG RECT::*end;
  unsigned alignStart;
  unsigned alignEnd;
  unsigned alignCenter;

  LONG Length(const RECT& rect) const noexcept { return rect.*end - rect.*start; }
};

constexpr Axis kAxes[] = {{&RECT::left, &RECT::right, kAlignLeft, kAlignRight, kAlignHCenter},
                          {&RECT::top, &RECT::bottom, kAlignTop, kAlignBottom, kAlignVCenter}};

std::wstring FormatColor(COLORREF color) {
  return L"RGB(" + std::to_wstring(GetRValue(color)) + L',' + std::to_wstring(GetGValue(color)) + L',' +
         std::to_wstring(GetBValue(color)) + L')';
}

}  // namespace

CZarnUIBase::CZarnUIBase(ControlKind kind) : bkColor_{FormatColor(GetSysColor(COLOR_MENU))}, kind_{kind} {}

CZarnUIBase::~CZarnUIBase() {
  StopTimers();
  LeaveController();
  for (const auto& child : children_) child->parent_ = nullptr;
}

void CZarnUIBase::OnRetired() noexcept {
  StopTimers();
  LeaveController();
  for (const auto& child : children_) child->Retire();
}

CUIWnd* CZarnUIBase::Controller() const noexcept { return CUIWnd::FromHandle(host_); }

void CZarnUIBase::LeaveController() noexcept {
  if (CUIWnd* const controller = Controller()) controller->ForgetControl(this);
}

void CZarnUIBase::RefreshTooltips() {
  if (CUIWnd* const controller = Controller()) controller->UpdateTooltip(this);
}

void CZarnUIBase::SetHostWnd(HWND host) noexcept {
  // The former window's controller would not hear of this control's end.
  if (host != host_) LeaveController();
  host_ = host;
  for (const auto& child : children_) child->SetHostWnd(host);
}

void CZarnUIBase::SetText(const std::wstring& text) {
  text_ = text;
  Invalidate();
}

void CZarnUIBase::SetTooltip(const std::wstring& tooltip) {
  if (tooltip == tooltip_) return;
  tooltip_ = tooltip;
  RefreshTooltips();
}

bool CZarnUIBase::SetVisible(bool visible) {
  visible_ = visible;
  RefreshTooltips();
  Invalidate();
  return true;
}

bool CZarnUIBase::IsReallyVisible() const {
  for (const CZarnUIBase* ancestor = parent_; ancestor; ancestor = ancestor->parent_)
    if (!ancestor->IsVisible() || !Meets(rect_, ancestor->rect_)) return false;
  return IsVisible();
}

void CZarnUIBase::SetEnabled(bool enabled) {
  enabled_ = enabled;
  ShowState(enabled ? kStateNormal : kStateDisabled);
}

void CZarnUIBase::SetState(unsigned bit) noexcept {
  state_ |= bit;
  for (const auto& rule : kExclusions)
    if (rule.bit == bit) state_ &= ~rule.excludes;
}

void CZarnUIBase::ShowState(unsigned bit) {
  SetState(bit);
  Invalidate();
}

void CZarnUIBase::ModifyState(unsigned add, unsigned remove) {
  state_ = (state_ | add) & ~remove;
  Invalidate();
}

CZarnUIBase::ChildList::const_iterator CZarnUIBase::PlaceInParent() const noexcept {
  return std::ranges::find(parent_->children_, this, &ChildList::value_type::get);
}

void CZarnUIBase::JoinParent(CZarnUIBase& parent, size_t index) {
  // The slot comes first: if there is no memory for it, nobody has taken the control.
  parent.children_.emplace(parent.children_.begin() + static_cast<ptrdiff_t>(index))->reset(this);
  parent_ = &parent;
  // The parent's window may now point at this control, and hears of its end only through the host.
  if (parent.host_ && parent.host_ != host_) SetHostWnd(parent.host_);
}

void CZarnUIBase::LeaveParent() noexcept {
  if (!parent_) return;
  const auto place = parent_->children_.begin() + (PlaceInParent() - parent_->children_.begin());
  place->release();
  std::exchange(parent_, nullptr)->children_.erase(place);
}

bool CZarnUIBase::IsWithin(const CZarnUIBase& subtree) const noexcept {
  for (const CZarnUIBase* control = this; control; control = control->parent_)
    if (control == &subtree) return true;
  return false;
}

void CZarnUIBase::UnbindFrom(const CZarnUIBase& owner) noexcept {
  for (MouseEvent* event : {&MouseMove, &MouseLeave, &MouseHover, &LButtonDown, &LButtonUp, &LButtonDblClk,
                            &RButtonDown, &RButtonUp, &RButtonDblClk})
    event->Remove(owner);
  MouseWheel.Remove(owner);
  for (const auto& child : children_) child->UnbindFrom(owner);
}

void CZarnUIBase::Release(CZarnUIBase& child) {
  if (CUIWnd* const controller = Controller()) controller->ForgetControl(&child);
  child.LeaveParent();
  for (CZarnUIBase* ancestor = this; ancestor; ancestor = ancestor->parent_) {
    child.UnbindFrom(*ancestor);
    ancestor->ForgetDescendant(child);
  }
}

void CZarnUIBase::Restack(const CZarnUIBase& child, bool toFront) noexcept {
  const auto place = children_.begin() + (child.PlaceInParent() - children_.begin());
  if (toFront)
    std::rotate(children_.begin(), place, std::next(place));
  else
    std::rotate(place, std::next(place), children_.end());
}

void CZarnUIBase::SetParent(CZarnUIBase* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->Release(*this);
  if (parent) JoinParent(*parent, parent->children_.size());
}

bool CZarnUIBase::AddChild(CZarnUIBase* child) {
  if (child->parent_ == this) {
    Restack(*child, false);
    Invalidate();
    return true;
  }
  if (child->parent_) child->parent_->RemoveChild(child);
  child->JoinParent(*this, children_.size());
  return true;
}

bool CZarnUIBase::InsertChildFirst(CZarnUIBase* child) {
  if (child->parent_ == this) {
    Restack(*child, true);
    Invalidate();
    return true;
  }
  if (child->parent_) child->parent_->RemoveChild(child);
  child->JoinParent(*this, 0);
  return true;
}

bool CZarnUIBase::RemoveChild(CZarnUIBase* child) {
  if (!child || child->parent_ != this) return false;
  Release(*child);
  Invalidate();
  return true;
}

bool CZarnUIBase::DeleteChild(CZarnUIBase* child) {
  if (!RemoveChild(child)) return false;
  delete child;
  return true;
}

bool CZarnUIBase::DeleteAllChildren() {
  // One at a time from the front: forgetting one child may delete others, such as the mark of a row that has gone.
  while (!children_.empty()) {
    CZarnUIBase* const child = children_.front().get();
    child->DeleteAllChildren();
    Release(*child);
    delete child;
  }
  Invalidate();
  return true;
}

bool CZarnUIBase::Reattach() {
  if (!parent_) return false;
  parent_->Restack(*this, false);
  return true;
}

CZarnUIBase* CZarnUIBase::GetFirstChild() const noexcept { return children_.empty() ? nullptr : children_[0].get(); }

CZarnUIBase* CZarnUIBase::GetNextSibling() const noexcept {
  if (!parent_) return nullptr;
  const auto next = std::next(PlaceInParent());
  return next == parent_->children_.end() ? nullptr : next->get();
}

std::vector<CZarnUIBase*> CZarnUIBase::Children() const {
  std::vector<CZarnUIBase*> children(children_.size());
  std::ranges::transform(children_, children.begin(), &ChildList::value_type::get);
  return children;
}

CZarnUIBase* CZarnUIBase::FindChildById(int id) const {
  for (const auto& child : children_)
    if (child->GetID() == id) return child.get();
  return nullptr;
}

CZarnUIBase* CZarnUIBase::FindChildByName(std::wstring_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

CZarnUIBase* CZarnUIBase::HitTest(POINT point, bool visibleOnly) {
  if (!PtInRect(&rect_, point)) return nullptr;
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
    if (visibleOnly && !(*child)->IsVisible()) continue;
    if (CZarnUIBase* const hit = (*child)->HitTest(point, visibleOnly)) return hit;
  }
  return this;
}

void CZarnUIBase::SetRect(const RECT& rect) {
  rect_ = rect;
  Layout(0, 0, 0);
}

void CZarnUIBase::SetDesignRect(int left, int top, int right, int bottom) {
  designRect_ = {left, top, right, bottom};
  Invalidate();
}

void CZarnUIBase::SetAlign(unsigned align) {
  align_ = align;
  Layout(0, 0, 0);
  Invalidate();
}

void CZarnUIBase::Layout(UINT, int, int) {
  AlignChildren();
  RefreshTooltips();
}

void CZarnUIBase::AlignChildren() {
  for (CZarnUIBase* child : Children())
    child->SetRect(CalcAlignedRect(designRect_, child->designRect_, rect_, child->align_, child->GetRect()));
}

void CZarnUIBase::OffsetChildren(int dx) noexcept {
  for (const auto& child : children_) OffsetRect(&child->rect_, dx, 0);
}

RECT CZarnUIBase::CalcAlignedRect(const RECT& parentDesign, const RECT& childDesign, const RECT& parentRect,
                                  unsigned align, const RECT& childRect) noexcept {
  RECT result = childRect;
  for (const Axis& axis : kAxes) {
    const LONG length = axis.Length(childDesign);
    const LONG designedRoom = axis.Length(parentDesign);
    const auto placeAt = [&](LONG start) {
      result.*axis.start = start;
      result.*axis.end = start + length;
    };

    if (align & axis.alignStart) placeAt(parentRect.*axis.start + childDesign.*axis.start);
    if (align & axis.alignEnd) {
      result.*axis.end = parentRect.*axis.end - (designedRoom - childDesign.*axis.end);
      if (!(align & axis.alignStart)) result.*axis.start = result.*axis.end - length;
    }
    if (align & axis.alignCenter) {
      const LONG half = length / 2;
      const double share = designedRoom ? static_cast<double>(childDesign.*axis.start + half) / designedRoom : 0.5;
      placeAt(parentRect.*axis.start + static_cast<LONG>(share * axis.Length(parentRect) - half));
    }
  }
  return result;
}

}  // namespace ZarnUI
