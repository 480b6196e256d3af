#include "ui/controls/lists/row_panel.h"

#include "framework/util/geometry.h"

namespace ZarnUI {
namespace {

constexpr struct {
  const wchar_t* key;
  LONG RECT::*side;
} kBorders[] = {{L"borderleft", &RECT::left},
                {L"bordertop", &RECT::top},
                {L"borderright", &RECT::right},
                {L"borderbottom", &RECT::bottom}};

}  // namespace

void RowSpacing::Load(const CXMLAttribute& element) {
  for (const auto& [key, side] : kBorders) border.*side = element.GetInt(key, kSkinDefault);
  vspace = element.GetInt(L"vspace", kSkinDefault);
}

void RowSpacing::Save(CXMLAttribute& element) const {
  for (const auto& [key, side] : kBorders) element.SetInt(key, border.*side);
  element.SetInt(L"vspace", vspace);
}

void CRowPanel::FitScrollbar(int overflow) {
  if (overflow <= 0) HideScrollbar();
  scrollOffset_ = overflow > 0 ? ShowScrollbar(overflow) : 0;
}

void CRowPanel::ScrollRows(UINT code, UINT position, CZarnScrollbar* bar, int lineStep) {
  if (bar) scrollOffset_ = ApplyScrollCode(*bar, code, position, lineStep);
}

int CRowPanel::RowAreaWidth() const { return RectWidth(rect_) - VisibleBarWidth(); }

}  // namespace ZarnUI
