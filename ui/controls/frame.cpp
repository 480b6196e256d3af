#include "ui/controls/frame.h"

#include "ui/controls/window_root.h"
#include "ui/draw/drawing.h"
#include "ui/draw/layer_xml.h"
#include "ui/skin/skin_manager.h"
#include "ui/skin/words.h"

namespace ZarnUI {
namespace {

constexpr struct {
  const wchar_t* key;
  LONG RECT::*side;
} kWidths[] = {{L"leftwidth", &RECT::left},
               {L"topheight", &RECT::top},
               {L"rightwidth", &RECT::right},
               {L"bottomheight", &RECT::bottom}};

}  // namespace

RECT CZarnFrame::ReadMargins(const CXMLAttribute& element) {
  RECT margins{};
  for (const auto& [key, side] : kWidths) margins.*side = element.GetInt(key);
  return margins;
}

void CZarnFrame::LoadFromXml(const CXMLAttribute* element) {
  CZarnUIBase::LoadFromXml(element);
  margins_ = ReadMargins(*element);
  LoadSideImages();
}

void CZarnFrame::SaveToXml(CXMLAttribute* element) const {
  for (const auto& [key, side] : kWidths) element->SetLong(key, margins_.*side);
  SaveLayers(*element, layers_, LayerFormat::Frame);
}

void CZarnFrame::CopyTo(CZarnFrame* target) const {
  CZarnUIBase::CopyTo(target);
  target->margins_ = margins_;
  target->LoadSideImages();
}

std::unique_ptr<CZarnUIBase> CZarnFrame::Clone() const {
  auto clone = std::make_unique<CZarnFrame>();
  CopyTo(clone.get());
  return clone;
}

CZarnFrame::Side CZarnFrame::SideOf(const ImageAttribute& layer) noexcept {
  static constexpr Word<Side> kNames[] = {{L"top", kTop}, {L"left", kLeft}, {L"right", kRight}, {L"bottom", kBottom}};
  return ValueOf(kNames, layer.name, kNoSide);
}

void CZarnFrame::LoadSideImages() {
  sides_ = {};
  for (const auto& layer : layers_) {
    auto* const image = LayerAs<ImageAttribute>(layer.get());
    if (!image || SideOf(*image) == kNoSide) continue;
    SideImages& side = sides_[SideOf(*image)];
    if (image->state == kStateActive || image->state == kStateAll) side.active = image;
    if (image->state == kStateInactive || image->state == kStateAll) side.inactive = image;
  }
  for (SideImages& side : sides_) {
    if (!side.active) side.active = side.inactive;
    if (!side.inactive) side.inactive = side.active;
  }
}

void CZarnFrame::SetParent(CZarnUIBase* parent) {
  auto* const root = dynamic_cast<CZarnWnd*>(parent);
  if (!root) return;
  if (root->GetFrame() != this) root->SetFrame(std::unique_ptr<CZarnFrame>{this});
  SetRect(root->GetRect());
  const RECT design = root->GetDesignRect();
  SetDesignRect(design.left, design.top, design.right, design.bottom);
}

int CZarnFrame::Invalidate() {
  if (!host_) return 0;
  SendMessageW(host_, WM_NCPAINT, 0, 0);
  return 1;
}

void CZarnFrame::Layout(UINT, int, int) {
  rect_ = AtOrigin(WindowRectOf(host_));
  AlignChildren();
}

bool CZarnFrame::PrepareBackground(HDC reference) {
  const RECT window = AtOrigin(WindowRectOf(host_));
  const HDC background = ResetBackground(reference, window);
  DrawSides(background, window, TRUE, FALSE);
  for (int i = 0; DrawAttribute* const layer = GetLayer(i); ++i) DrawExtraImageLayer(background, layer);
  return true;
}

void CZarnFrame::Paint(HDC target, const RECT* clip) {
  CopyPixels(target, {}, BackgroundDC(), AtOrigin(WindowRectOf(host_)));
  if (!Meets(*clip, rect_)) return;
  for (CZarnUIBase* child : Children()) {
    if (!child->IsVisible() || !Meets(*clip, child->GetRect())) continue;
    const std::wstring name = child->GetName();
    if (name == kTitleName) UpdateTitle(*child);
    if (name == kIconName)
      DrawWindowIcon(target, TopLeft(child->GetRect()));
    else
      child->Paint(target, clip);
  }
}

void CZarnFrame::PaintInto(HDC dc) {
  DrawSides(dc, AtOrigin(WindowRectOf(host_)), TRUE, FALSE);
  Paint(dc, &rect_);
}

void CZarnFrame::UpdateTitle(CZarnUIBase& title) const {
  wchar_t text[MAX_PATH]{};
  GetWindowTextW(host_, text, MAX_PATH);
  if (title.GetText() != text) title.SetText(text);
}

void CZarnFrame::DrawWindowIcon(HDC dc, POINT corner) const noexcept {
  auto icon = reinterpret_cast<HICON>(SendMessageW(host_, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(host_, GCLP_HICON));
  DrawIconEx(dc, corner.x, corner.y, icon, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0, nullptr,
             DI_NORMAL);
}

void CZarnFrame::DrawImage(HDC dc, const RECT& area, ImageAttribute* layer, BOOL alphaOff) {
  if (layer && skin_) skin_->DrawImage(dc, area, layer, layer->transparent, alphaOff ? 0 : layer->alpha);
}

void CZarnFrame::DrawTopSide(HDC dc, RECT window, BOOL active, BOOL alphaOff) {
  ImageAttribute* const layer = sides_[kTop].For(active);
  const LONG bottom = layer && layer->height > 0 ? layer->height : margins_.top;
  DrawImage(dc, {margins_.left, window.top, window.right - margins_.right, bottom}, layer, alphaOff);
}

void CZarnFrame::DrawLeftSide(HDC dc, RECT window, BOOL active, BOOL alphaOff) {
  DrawImage(dc, {window.left, window.top, margins_.left, window.bottom}, sides_[kLeft].For(active), alphaOff);
}

void CZarnFrame::DrawBottomSide(HDC dc, RECT window, BOOL active, BOOL alphaOff) {
  const RECT area{margins_.left, window.bottom - margins_.bottom, window.right - margins_.right, window.bottom};
  DrawImage(dc, area, sides_[kBottom].For(active), alphaOff);
}

void CZarnFrame::DrawRightSide(HDC dc, RECT window, BOOL active, BOOL alphaOff) {
  window.left = window.right - margins_.right;
  DrawImage(dc, window, sides_[kRight].For(active), alphaOff);
}

void CZarnFrame::DrawSides(HDC dc, const RECT& window, BOOL active, BOOL alphaOff) {
  DrawTopSide(dc, window, active, alphaOff);
  DrawLeftSide(dc, window, active, alphaOff);
  DrawBottomSide(dc, window, active, alphaOff);
  DrawRightSide(dc, window, active, alphaOff);
}

void CZarnFrame::DrawExtraImageLayer(HDC dc, DrawAttribute* layer) {
  auto* const image = LayerAs<ImageAttribute>(layer);
  if (image && SideOf(*image) == kNoSide) DrawImage(dc, LayerArea(*image, rect_), image, FALSE);
}

}  // namespace ZarnUI
