// The records of which a control's picture is stacked up. Their fields are named as the skin's attributes are, and
// colours stay texts until they are drawn.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control_flags.h"

enum class LayerKind { None = 0, Image = 1, Text = 2, Roundrect = 3, Line = 4 };
enum class PaintMode { Normal = 0, Tiles = 1, StretchAll = 2 };
enum class HorzAlign { Left = 0, Right = 2, Center = 4 };
enum class VertAlign { Top = 1, Bottom = 3, Center = 5 };

struct DrawAttribute {
  DrawAttribute() = default;
  DrawAttribute(const DrawAttribute&) = default;
  DrawAttribute& operator=(const DrawAttribute&) = default;
  virtual ~DrawAttribute() = default;

  bool ShowsIn(unsigned controlState) const noexcept {
    return visible && state != 0 && (state == ZarnUI::kStateAll || (controlState & state) == state);
  }

  LayerKind kind = LayerKind::None;  // Always that of the record's class.
  std::wstring name;
  unsigned state = ZarnUI::kStateAll;
  int left = 0;
  int top = 0;
  int width = 0;  // 0 takes the control's size.
  int height = 0;
  bool visible = true;
};

struct ImageAttribute : DrawAttribute {
  static constexpr LayerKind kKind = LayerKind::Image;
  ImageAttribute() { kind = kKind; }

  std::wstring picfile;
  RECT rectpos{};     // The part of the image; empty for all of it.
  RECT rectmargin{};  // The four borders whose corners are never scaled.
  PaintMode paintmode = PaintMode::StretchAll;
  bool onlyborder = false;
  int alpha = 0;
  bool transparent = false;  // Leaves out the image's transparent colour.
};

struct TextAttribute : DrawAttribute {
  static constexpr LayerKind kKind = LayerKind::Text;
  TextAttribute() { kind = kKind; }

  std::wstring font;
  VertAlign vertalign = VertAlign::Center;
  HorzAlign horzalign = HorzAlign::Left;
  bool singleline = true;
  std::wstring textcolor = L"RGB(0,0,0)";
  bool ellipsis = false;
  bool light = false;  // Glows.
  int glowsize = 0;
};

struct RoundrectAttribute : DrawAttribute {
  static constexpr LayerKind kKind = LayerKind::Roundrect;
  RoundrectAttribute() { kind = kKind; }

  int linetype = PS_SOLID;
  int linewidth = 1;
  std::wstring bordercolor = L"RGB(0,0,0)";
  std::wstring bkcolor = L"RGB(0,0,0)";
  int roundwidth = 5;
  int roundheight = 5;
  bool transparent = false;  // Not filled.
  int alpha = 0;
};

struct LineAttribute : DrawAttribute {
  static constexpr LayerKind kKind = LayerKind::Line;
  LineAttribute() { kind = kKind; }

  int linetype = PS_SOLID;
  int linewidth = 1;
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  std::wstring color = L"RGB(0,0,0)";
};

namespace ZarnUI {

using LayerList = std::vector<std::unique_ptr<DrawAttribute>>;

// Null for a null layer and for one of another kind.
template <class Record>
Record* LayerAs(DrawAttribute* layer) noexcept {
  return layer && layer->kind == Record::kKind ? static_cast<Record*>(layer) : nullptr;
}

// Calls the visitor with the layer as its own class.
template <class Visitor>
auto VisitLayer(DrawAttribute& layer, Visitor&& visit) {
  switch (layer.kind) {
    case LayerKind::Image: return visit(static_cast<ImageAttribute&>(layer));
    case LayerKind::Text: return visit(static_cast<TextAttribute&>(layer));
    case LayerKind::Roundrect: return visit(static_cast<RoundrectAttribute&>(layer));
    case LayerKind::Line: return visit(static_cast<LineAttribute&>(layer));
    case LayerKind::None: break;
  }
  return visit(layer);
}

std::unique_ptr<DrawAttribute> CloneLayer(DrawAttribute& layer);

// The first of that name, of whatever kind.
DrawAttribute* FindLayer(const LayerList& layers, std::wstring_view name) noexcept;

}  // namespace ZarnUI
