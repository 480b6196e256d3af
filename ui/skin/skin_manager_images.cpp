// A skin's images, and their drawing in nine parts.
#include "ui/draw/drawing.h"
#include "ui/skin/image_ui.h"
#include "ui/skin/skin_manager.h"

namespace ZarnUI {
namespace {

using DrawOperation = bool (CUIBitmap::*)(HDC, RECT*, RECT*, bool, BYTE);

constexpr int kMiddle = 1;

// One cell of the three rows and three columns into which the margins cut a rectangle.
RECT Part(const RECT& whole, const RECT& margins, int row, int column) noexcept {
  const RECT inner = Deflated(whole, margins);
  const LONG x[] = {whole.left, inner.left, inner.right, whole.right};
  const LONG y[] = {whole.top, inner.top, inner.bottom, whole.bottom};
  return {x[column], y[row], x[column + 1], y[row + 1]};
}

DrawOperation FillOperation(PaintMode mode) noexcept {
  switch (mode) {
    case PaintMode::Normal: return &CUIBitmap::Draw;
    case PaintMode::Tiles: return &CUIBitmap::DrawTiled;
    case PaintMode::StretchAll: return &CUIBitmap::DrawStretched;
  }
  return nullptr;
}

}  // namespace

void CSkinManager::AddImage(const CXMLAttribute& entry) {
  auto image = std::make_unique<CImage_UI>();
  image->name = entry.GetString(L"id");
  image->file = entry.GetString(L"value");
  image->canadjust = entry.GetBool(L"canadjust");
  image->transparentColor = entry.GetColor(L"transparentcolor");
  if (Microsoft::WRL::ComPtr<IStream> stream; package_.GetEntryStream(image->name, stream))
    image->LoadFromStream(stream.Get());
  images_.push_back(std::move(image));
}

CUIBitmap* CSkinManager::FindImage(std::wstring_view name) const noexcept {
  for (const auto& image : images_)
    if (image->name == name) return image.get();
  return nullptr;
}

int CSkinManager::DrawImage(HDC dc, const RECT& dest, ImageAttribute* layer, bool transparent, int alphaPercent) const {
  CUIBitmap* const image = layer ? FindImage(layer->picfile) : nullptr;
  if (!image) return 0;
  if (alphaPercent < 0 || alphaPercent > 100) alphaPercent = 0;
  const auto alpha = static_cast<BYTE>(kOpaque - alphaPercent * kAlphaPerPercent);
  if (IsRectEmpty(&layer->rectpos)) {
    layer->rectpos.right = image->GetWidth();
    layer->rectpos.bottom = image->GetHeight();
  }

  // In reading order, so that later parts cover what whole tiles spill.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (layer->onlyborder && row == kMiddle && column == kMiddle) continue;
      const bool corner = row != kMiddle && column != kMiddle;
      const DrawOperation draw = corner ? &CUIBitmap::Draw : FillOperation(layer->paintmode);
      RECT from = Part(layer->rectpos, layer->rectmargin, row, column);
      RECT to = Part(dest, layer->rectmargin, row, column);
      if (draw) (image->*draw)(dc, &to, &from, transparent, alpha);
    }
  }
  return 1;
}

}  // namespace ZarnUI
