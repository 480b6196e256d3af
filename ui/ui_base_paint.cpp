// The base control's invalidation, double-buffered painting, layers and cached background.
#include <algorithm>

#include "platform/win/image.h"
#include "ui/draw/drawing.h"
#include "ui/draw/markup.h"
#include "ui/skin/skin_manager.h"
#include "ui/ui_base.h"

namespace ZarnUI {
namespace {

// The theme draws a glow only into a top-down 32-bit DIB. Empty if there is no memory for that.
std::optional<SIZE> DrawGlowingText(const CUxTheme& api, HTHEME theme, HDC dc, const RECT& area, HFONT font,
                                    COLORREF color, const TextAttribute& layer, const std::wstring& text) noexcept {
  RECT local = AtOrigin(area);
  const BITMAPINFO info = win::DescribeDib(local.right, local.bottom);
  void* bits = nullptr;
  const win::Canvas canvas{dc, win::Bitmap{CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0)}};
  if (!canvas) return {};
  const win::Selection selected{canvas, font};

  DTTOPTS options{};
  options.dwSize = sizeof options;
  options.dwFlags = DTT_TEXTCOLOR | DTT_GLOWSIZE | DTT_COMPOSITED;
  options.crText = color;
  options.iGlowSize = layer.glowsize;
  CopyPixels(canvas, {}, dc, area, SRCCOPY | CAPTUREBLT);
  api.DrawThemeTextEx(theme, canvas, 0, 0, text.c_str(), -1, TextFormat(layer) | DT_NOPREFIX, &local, &options);
  CopyPixels(dc, TopLeft(area), canvas, AtOrigin(area), SRCCOPY | CAPTUREBLT);
  return TextExtent(canvas, text);
}

}  // namespace

void CZarnUIBase::SetAlpha(int alpha) {
  alpha_ = alpha;
  Invalidate();
}

void CZarnUIBase::ApplyAlpha(int alpha) { CZarnUIBase::SetAlpha(alpha); }

void CZarnUIBase::SetTransparentBk(bool transparent) {
  transparentBk_ = transparent;
  Invalidate();
}

void CZarnUIBase::SetBkColor(const std::wstring& color) {
  bkColor_ = color;
  Invalidate();
}

COLORREF CZarnUIBase::GetBkColor() const { return Color(bkColor_); }

COLORREF CZarnUIBase::Color(const std::wstring& text) const { return skin_ ? skin_->ParseColor(text) : CLR_INVALID; }

int CZarnUIBase::Invalidate() {
  return InvalidateWith(RDW_INVALIDATE | RDW_VALIDATE | RDW_NOINTERNALPAINT | RDW_FRAME);
}

int CZarnUIBase::Redraw() { return InvalidateWith(RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME); }

int CZarnUIBase::InvalidateWith(UINT frameFlags) {
  if (!host_) return 0;
  if (!parent_) return InvalidateRect(host_, &rect_, FALSE);

  const CZarnUIBase* top = parent_;
  while (top->parent_) top = top->parent_;
  if (top->kind_ == ControlKind::Frame) return RedrawWindow(host_, &rect_, nullptr, frameFlags);

  const RECT& bounds = parent_->rect_;
  if (rect_.right < bounds.left || rect_.bottom < bounds.top || rect_.left > bounds.right || rect_.top > bounds.bottom)
    return 0;
  const RECT area = Intersection(rect_, bounds);
  return InvalidateRect(host_, &area, FALSE);
}

RECT CZarnUIBase::InParentContext(const RECT& area) const noexcept {
  // The topmost control draws straight into the controller's context.
  return parent_ && parent_->parent_ ? RelativeTo(area, parent_->rect_) : area;
}

void CZarnUIBase::Paint(HDC target, const RECT* clip) {
  if (!visible_ || IsRectEmpty(&rect_)) return;
  const win::Canvas canvas{target, RectWidth(rect_), RectHeight(rect_)};
  if (!canvas) return;
  const RECT area = Meets(*clip, rect_) ? Intersection(*clip, rect_) : rect_;
  const RECT dest = InParentContext(area);
  const RECT local = RelativeTo(area, rect_);

  if (transparentBk_) {
    CopyPixels(canvas, TopLeft(local), target, dest);
    SetBkMode(canvas, TRANSPARENT);
  } else {
    FillSolid(canvas, local, GetBkColor());
  }
  DrawLayers(canvas, true);
  PaintChildren(canvas, clip);
  CopyPixels(target, TopLeft(dest), canvas, local);
}

void CZarnUIBase::PaintChildren(HDC dc, const RECT* clip) {
  if (!Meets(*clip, rect_)) return;
  for (CZarnUIBase* child : Children()) {
    const RECT part = Intersection(*clip, child->GetRect());
    if (child->IsVisible() && !IsRectEmpty(&part)) child->Paint(dc, &part);
  }
}

void CZarnUIBase::PaintInto(HDC dc) {
  BlitParentBackgroundAtRect(dc);
  Paint(dc, &rect_);
}

DrawAttribute* CZarnUIBase::GetLayer(int index) const noexcept {
  for (const auto& layer : layers_)
    if (layer->ShowsIn(state_) && index-- == 0) return layer.get();
  return nullptr;
}

TextAttribute* CZarnUIBase::FindTextLayer(std::wstring_view name) const noexcept {
  for (const auto& layer : layers_)
    if (auto* const text = LayerAs<TextAttribute>(layer.get()); text && text->name == name) return text;
  return nullptr;
}

void CZarnUIBase::DrawLayers(HDC dc, bool markup) {
  for (int i = 0; DrawAttribute* const layer = GetLayer(i); ++i) {
    switch (layer->kind) {
      case LayerKind::Image: DrawImageLayer(dc, LayerAs<ImageAttribute>(layer)); break;
      case LayerKind::Text:
        if (markup)
          DrawMarkup(dc, LayerAs<TextAttribute>(layer), {});
        else
          DrawTextLayer(dc, LayerAs<TextAttribute>(layer), text_, {});
        break;
      case LayerKind::Roundrect: DrawRoundrectLayer(dc, LayerAs<RoundrectAttribute>(layer)); break;
      case LayerKind::Line: DrawLineLayer(dc, LayerAs<LineAttribute>(layer)); break;
      case LayerKind::None: break;
    }
  }
}

POINT CZarnUIBase::DrawMarkup(HDC dc, TextAttribute* layer, POINT offset) {
  for (const TextRun& run : ParseMarkup(text_))
    offset = DrawTextLayer(dc, run.layerName ? FindTextLayer(*run.layerName) : layer, run.text, offset);
  return offset;
}

POINT CZarnUIBase::DrawTextLayer(HDC dc, TextAttribute* layer, const std::wstring& text, POINT offset) {
  if (!layer) return offset;
  if (layer->kind != LayerKind::Text) return {offset.x, 0};
  RECT area = LayerAreaToEdge(*layer, {offset.x, 0, RectWidth(rect_), RectHeight(rect_)});
  const HFONT font = skin_ ? skin_->FindFont(layer->font) : nullptr;
  const COLORREF color = Color(layer->textcolor);

  // Without room there is no glow, but the extent still counts: for the next run, and for a label that grows to it.
  const bool glows = layer->light && !IsRectEmpty(&area);
  if (const CUxTheme* const api = skin_ ? skin_->GetThemeApi() : nullptr; glows && api && api->IsLoaded()) {
    if (const HTHEME theme = api->OpenThemeData(GetDesktopWindow(), L"TextStyle")) {
      const std::optional<SIZE> extent = DrawGlowingText(*api, theme, dc, area, font, color, *layer, text);
      api->CloseThemeData(theme);
      return extent ? POINT{offset.x + extent->cx, extent->cy} : POINT{};
    }
  }

  const win::SavedState saved{dc};
  const win::Selection selected{dc, font};
  SetTextColor(dc, color);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, TextFormat(*layer) | DT_NOPREFIX);
  const SIZE extent = TextExtent(dc, text);
  return {offset.x + extent.cx, extent.cy};
}

void CZarnUIBase::DrawImageLayer(HDC dc, ImageAttribute* layer) {
  if (!LayerAs<ImageAttribute>(layer) || !skin_) return;
  const RECT area = LayerArea(*layer, AtOrigin(rect_));
  if (layer->state == kStateMoving)
    DrawMovingImage(dc, area, *layer);
  else
    skin_->DrawImage(dc, area, layer, layer->transparent, alpha_);
}

// A window of the image follows the cursor along the area, and loses what would stick out at either end.
void CZarnUIBase::DrawMovingImage(HDC dc, const RECT& area, ImageAttribute layer) {
  RECT& source = layer.rectpos;
  const int width = std::min(RectWidth(area), RectWidth(source));
  if (width <= 0 || RectHeight(source) <= 0) return;

  RECT window = area;
  window.left = CursorIn(host_).x - rect_.left - width / 2;
  window.right = window.left + width;
  if (window.left < area.left) source.left += (area.left - window.left) * RectWidth(source) / width;
  if (window.right > area.right) source.right -= (window.right - area.right) * RectWidth(source) / width;
  // An empty source would stand for the whole image.
  if (IsRectEmpty(&source)) return;
  if (width == RectWidth(area)) window = area;
  window.top = std::max(window.top, window.bottom - RectHeight(source));
  skin_->DrawImage(dc, window, &layer, layer.transparent, layer.alpha);
}

void CZarnUIBase::DrawRoundrectLayer(HDC dc, RoundrectAttribute* layer) {
  if (!LayerAs<RoundrectAttribute>(layer)) return;
  const RECT area = LayerAreaToEdge(*layer, AtOrigin(rect_));
  const COLORREF fill = Color(layer->bkcolor);
  const win::Pen pen{CreatePen(layer->linetype, layer->linewidth, Color(layer->bordercolor))};
  const win::Brush brush{CreateSolidBrush(fill)};
  const auto draw = [&](HDC into, const RECT& where) {
    const win::SavedState saved{into};
    const win::Selection selectedPen{into, pen};
    const win::Selection selectedBrush{into, layer->transparent ? GetStockObject(NULL_BRUSH) : brush.Get()};
    // It shows in the gaps of a dashed border.
    if (!layer->transparent) ::SetBkColor(into, fill);
    RoundRect(into, where.left, where.top, where.right, where.bottom, layer->roundwidth, layer->roundheight);
  };
  if (layer->alpha < 1) return draw(dc, area);

  const win::Canvas canvas{dc, RectWidth(area), RectHeight(area)};
  CopyPixels(canvas, {}, dc, area);
  draw(canvas, AtOrigin(area));
  BlendPixels(dc, TopLeft(area), canvas, AtOrigin(area), kOpaque - std::min(layer->alpha, 100) * kOpaque / 100);
}

void CZarnUIBase::DrawLineLayer(HDC dc, LineAttribute* layer) {
  if (!LayerAs<LineAttribute>(layer)) return;
  const win::Pen pen{CreatePen(layer->linetype, layer->linewidth, Color(layer->color))};
  const win::Selection selected{dc, pen};
  MoveToEx(dc, layer->x1, layer->y1, nullptr);
  LineTo(dc, layer->x2, layer->y2);
}

HDC CZarnUIBase::BackgroundDC() const noexcept { return background_ ? HDC{*background_} : nullptr; }

HDC CZarnUIBase::ResetBackground(HDC reference, const RECT& area) {
  const HDC dc = background_.emplace(reference, RectWidth(area), RectHeight(area));
  FillSolid(dc, area, GetBkColor());
  return dc;
}

void CZarnUIBase::BlitBackground(HDC dest, const RECT* source) { CopyPixels(dest, {}, BackgroundDC(), *source); }

void CZarnUIBase::BlitParentBackground(HDC dest, const RECT* source) {
  if (parent_) CopyPixels(dest, {}, parent_->BackgroundDC(), *source);
}

void CZarnUIBase::BlitParentBackgroundAtRect(HDC dest) {
  if (parent_) CopyPixels(dest, TopLeft(rect_), parent_->BackgroundDC(), rect_);
}

void CZarnUIBase::AlphaBlendBackground(HDC dest, const RECT* source, int percent) {
  if (percent > 100)
    CopyPixels(dest, {}, BackgroundDC(), *source);
  else if (percent > 0)
    BlendPixels(dest, {}, BackgroundDC(), *source, static_cast<int>(percent * kAlphaPerPercent));
}

}  // namespace ZarnUI
