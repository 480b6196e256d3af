#include "ui/draw/layer_xml.h"

#include "framework/util/text.h"
#include "ui/skin/words.h"

namespace ZarnUI {
namespace {

constexpr Word<LayerKind> kTags[] = {{L"image", LayerKind::Image},
                                     {L"text", LayerKind::Text},
                                     {L"roundrect", LayerKind::Roundrect},
                                     {L"line", LayerKind::Line}};
// In the order in which they are written: "all" leaves no bit for the others.
constexpr Word<unsigned> kStateWords[] = {{L"all", kStateAll},          {L"normal", kStateNormal},
                                          {L"hot", kStateHot},          {L"down", kStateDown},
                                          {L"disable", kStateDisabled}, {L"moving", kStateMoving},
                                          {L"checked", kStateChecked},  {L"unchecked", kStateUnchecked},
                                          {L"active", kStateActive},    {L"unactive", kStateInactive}};
constexpr Word<PaintMode> kPaintModes[] = {
    {L"normal", PaintMode::Normal}, {L"tiles", PaintMode::Tiles}, {L"stretchall", PaintMode::StretchAll}};
constexpr Word<HorzAlign> kHorzAligns[] = {
    {L"left", HorzAlign::Left}, {L"center", HorzAlign::Center}, {L"right", HorzAlign::Right}};
constexpr Word<VertAlign> kVertAligns[] = {
    {L"top", VertAlign::Top}, {L"center", VertAlign::Center}, {L"bottom", VertAlign::Bottom}};

constexpr int kDefaultGlowSize = 3;

// Reader and Writer take the same calls, so that each attribute is named once, in the order in which it is saved. The
// last argument is the value of an absent attribute.
struct Reader {
  void Text(const wchar_t* key, std::wstring& field) { field = element.GetString(key); }
  void Int(const wchar_t* key, int& field, int absent = 0) { field = element.GetInt(key, absent); }
  void UInt(const wchar_t* key, int& field, int absent = 0) { field = element.GetUInt(key, absent); }
  void Bool(const wchar_t* key, bool& field, bool absent = false) { field = element.GetBool(key, absent); }
  void Rect(const wchar_t* key, RECT& field) { field = element.GetRect(key); }
  void State(const wchar_t* key, unsigned& field) { field = ParseStateWords(element.GetString(key)); }
  template <class Value>
  void Choice(const wchar_t* key, Value& field, const auto& words, Value absent) {
    field = ValueOf(words, element.GetString(key), absent);
  }

  const CXMLAttribute& element;
  LayerFormat format;
};

struct Writer {
  void Text(const wchar_t* key, const std::wstring& field) { element.SetString(key, field); }
  void Int(const wchar_t* key, int field, int = 0) { element.SetInt(key, field); }
  void UInt(const wchar_t* key, int field, int = 0) { element.SetUInt(key, field); }
  void Bool(const wchar_t* key, bool field, bool = false) { element.SetBool(key, field); }
  void Rect(const wchar_t* key, const RECT& field) {
    Text(key, AnsiToWString(FormatRectString(field.left, field.top, field.right, field.bottom).c_str()));
  }
  void State(const wchar_t* key, unsigned field) { Text(key, FormatFlags(kStateWords, field)); }
  template <class Value>
  void Choice(const wchar_t* key, Value field, const auto& words, Value) {
    Text(key, WordFor(words, field));
  }

  CXMLAttribute element;
  LayerFormat format;
};

void ExchangeOwn(auto&, DrawAttribute&) {}

void ExchangeOwn(auto& xml, ImageAttribute& layer) {
  xml.Text(L"picfile", layer.picfile);
  xml.Rect(L"rectpos", layer.rectpos);
  xml.Rect(L"rectmargin", layer.rectmargin);
  xml.Choice(L"paintmode", layer.paintmode, kPaintModes, PaintMode::StretchAll);
  xml.Bool(L"onlyborder", layer.onlyborder);
  xml.Bool(L"transparent", layer.transparent);
  xml.Int(L"alpha", layer.alpha);
}

void ExchangeOwn(auto& xml, TextAttribute& layer) {
  xml.Text(L"textcolor", layer.textcolor);
  xml.Choice(L"horzalign", layer.horzalign, kHorzAligns, HorzAlign::Left);
  xml.Choice(L"vertalign", layer.vertalign, kVertAligns, VertAlign::Center);
  xml.Bool(L"singleline", layer.singleline, true);
  xml.Text(L"font", layer.font);
  if (xml.format != LayerFormat::Control) return;
  xml.Bool(L"light", layer.light);
  xml.Int(L"glowsize", layer.glowsize, kDefaultGlowSize);
  xml.Bool(L"ellipsis", layer.ellipsis);
}

void ExchangeOwn(auto& xml, RoundrectAttribute& layer) {
  xml.UInt(L"linetype", layer.linetype);
  xml.UInt(L"linewidth", layer.linewidth, 1);
  xml.UInt(L"roundwidth", layer.roundwidth);
  xml.UInt(L"roundheight", layer.roundheight);
  xml.Text(L"bkcolor", layer.bkcolor);
  xml.Text(L"bordercolor", layer.bordercolor);
  xml.Bool(L"transparent", layer.transparent);
  if (xml.format == LayerFormat::Control) xml.Int(L"alpha", layer.alpha);
}

void ExchangeOwn(auto& xml, LineAttribute& layer) {
  xml.UInt(L"linetype", layer.linetype);
  xml.UInt(L"linewidth", layer.linewidth, 1);
  xml.Int(L"x1", layer.x1);
  xml.Int(L"y1", layer.y1);
  xml.Int(L"x2", layer.x2);
  xml.Int(L"y2", layer.y2);
  xml.Text(L"color", layer.color);
}

void Exchange(auto xml, DrawAttribute& layer) {
  const bool ofFrame = xml.format == LayerFormat::Frame;
  if (ofFrame) xml.Text(L"name", layer.name);
  xml.State(L"state", layer.state);
  xml.Int(L"left", layer.left);
  xml.Int(L"top", layer.top);
  xml.Int(L"width", layer.width);
  xml.Int(L"height", layer.height);
  if (!ofFrame) {
    xml.Bool(L"visible", layer.visible, true);
    xml.Text(L"name", layer.name);
  }
  VisitLayer(layer, [&](auto& record) { ExchangeOwn(xml, record); });
}

std::unique_ptr<DrawAttribute> MakeLayer(LayerKind kind) {
  switch (kind) {
    case LayerKind::Image: return std::make_unique<ImageAttribute>();
    case LayerKind::Text: return std::make_unique<TextAttribute>();
    case LayerKind::Roundrect: return std::make_unique<RoundrectAttribute>();
    case LayerKind::Line: return std::make_unique<LineAttribute>();
    case LayerKind::None: break;
  }
  return nullptr;
}

}  // namespace

void LoadLayers(const CXMLAttribute& owner, LayerList& layers, LayerFormat format) {
  for (const CXMLAttribute& element : owner.Children()) {
    if (auto layer = MakeLayer(ValueOf(kTags, element.GetTagName(), LayerKind::None))) {
      Exchange(Reader{element, format}, *layer);
      layers.push_back(std::move(layer));
    }
  }
}

void SaveLayers(CXMLAttribute& owner, const LayerList& layers, LayerFormat format) {
  for (const auto& layer : layers) Exchange(Writer{owner.AppendChild(WordFor(kTags, layer->kind)), format}, *layer);
}

unsigned ParseStateWords(std::wstring_view words) { return ParseFlags(kStateWords, words); }

}  // namespace ZarnUI
