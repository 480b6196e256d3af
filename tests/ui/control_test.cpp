// The base control without a window: events, tree, geometry, state, XML and cloning.
#include "tests/ui/support/skinned_window.h"
#include "ui/controls/button.h"
#include "ui/controls/frame.h"
#include "ui/controls/group_box.h"
#include "ui/controls/progress.h"
#include "ui/controls/static.h"
#include "ui/draw/layer_xml.h"

namespace {

using namespace ZarnUI;
using Controls = std::vector<CZarnUIBase*>;

CZarnUIBase* AddPlain(CZarnUIBase& parent, const RECT& rect = {}) {
  CZarnUIBase* const child = parent.Adopt(std::make_unique<CZarnUIBase>());
  child->SetRect(rect);
  return child;
}

// A control with the document that it was loaded from.
template <class Control = CZarnUIBase>
struct Loaded : Control {
  explicit Loaded(const std::string& xml) {
    document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const CXMLAttribute element{document.RootElement()};
    this->LoadFromXml(&element);
  }

  TiXmlDocument document;
};

std::string Printed(const TiXmlNode& node) {
  std::string text;
  text << node;
  return text;
}

std::string Saved(const CZarnUIBase& control) {
  TiXmlElement node{"c"};
  CXMLAttribute element{&node};
  control.SaveToXml(&element);
  return Printed(node);
}

std::string Normalised(const std::string& xml) {
  TiXmlDocument document;
  document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
  return Printed(document);
}

struct Listener {
  virtual void First(CZarnUIBase*, UINT, POINT) { calls += "base "; }
  void Second(CZarnUIBase*, UINT keys, POINT point) { calls += std::to_string(keys + point.x + point.y) + ' '; }

  std::string calls;
};

struct DerivedListener : Listener {
  void First(CZarnUIBase*, UINT, POINT) override { calls += "derived "; }
};

TEST(Event, CallsItsHandlersInOrderButNotForAClonedOrDisabledControl) {
  DerivedListener listener;
  CZarnUIBase control;
  control.LButtonDown.Add(std::pair{&listener, &Listener::Second});
  control.LButtonDown.Add(std::pair{&listener, &Listener::First});
  control.LButtonDown.Add(std::pair{&listener, &Listener::Second});
  control.OnLButtonDown(1, {20, 300});
  control.Clone()->OnLButtonDown(0, {});
  control.SetEnabled(false);
  control.OnLButtonDown(0, {});
  EXPECT_EQ(listener.calls, "321 derived 321 ");
}

TEST(Event, DropsTheHandlersOfAnObjectEvenWhileItFires) {
  Listener kept;
  DerivedListener dropped;
  struct Dropper {
    void Drop(CZarnUIBase* sender, UINT, POINT) {
      sender->LButtonDown.Remove(*this);
      sender->LButtonDown.Remove(*target);
    }
    Listener* target;
  } dropper{&dropped};
  CZarnUIBase control;
  control.LButtonDown.Add(std::pair{&dropped, &Listener::Second});
  control.LButtonDown.Add(std::pair{&dropper, &Dropper::Drop});
  control.LButtonDown.Add(std::pair{&kept, &Listener::Second});
  control.LButtonDown.Add(std::pair{&dropped, &Listener::First});
  control.OnLButtonDown(1, {});
  control.OnLButtonDown(2, {});
  EXPECT_EQ(dropped.calls, "1 ") << "by the base class's member, but the same object";
  EXPECT_EQ(kept.calls, "1 2 ");
}

TEST(ControlTree, MovesAChildBetweenParentsAndPlaces) {
  CZarnUIBase first;
  CZarnUIBase second;
  CZarnUIBase* const a = AddPlain(first);
  CZarnUIBase* const b = AddPlain(first);
  CZarnUIBase* const c = AddPlain(first);
  a->SetParent(&first);
  EXPECT_EQ(first.Children(), (Controls{a, b, c}));
  EXPECT_TRUE(a->Reattach());
  first.InsertChildFirst(c);
  EXPECT_EQ(first.Children(), (Controls{c, b, a}));
  EXPECT_EQ(first.GetFirstChild()->GetNextSibling(), b);
  EXPECT_FALSE(a->GetNextSibling());

  second.AddChild(b);
  c->SetParent(b);
  EXPECT_EQ(first.Children(), Controls{a});
  EXPECT_EQ(c->GetParent()->GetParent(), &second);
  c->SetID(7);
  c->SetName(L"c");
  EXPECT_EQ(b->FindChildById(7), c);
  EXPECT_EQ(b->FindChildByName(L"c"), c);
  EXPECT_FALSE(second.FindChildById(7) || b->FindChildByName(L"C"));

  EXPECT_FALSE(second.RemoveChild(c));
  EXPECT_TRUE(b->RemoveChild(c));
  const std::unique_ptr<CZarnUIBase> removed{c};
  EXPECT_FALSE(c->GetParent() || c->Reattach());
  second.DeleteAllChildren();
  EXPECT_EQ(second.GetChildCount(), 0u);
}

TEST(ControlTree, HitsTheDeepestAndTopmostControl) {
  CZarnUIBase root;
  root.SetRect({0, 0, 100, 100});
  CZarnUIBase* const below = AddPlain(root, {10, 10, 50, 50});
  CZarnUIBase* const above = AddPlain(root, {30, 30, 70, 70});
  CZarnUIBase* const inner = AddPlain(*above, {40, 40, 90, 90});
  CZarnUIBase* const outside = AddPlain(*above, {80, 0, 90, 10});
  EXPECT_EQ(root.HitTest({20, 20}, true), below);
  EXPECT_EQ(root.HitTest({35, 35}, true), above);
  EXPECT_EQ(root.HitTest({45, 45}, true), inner);
  EXPECT_EQ(root.HitTest({80, 80}, true), &root);
  EXPECT_FALSE(root.HitTest({100, 0}, true));
  EXPECT_TRUE(inner->IsReallyVisible());
  EXPECT_FALSE(outside->IsReallyVisible());

  above->SetVisible(false);
  EXPECT_EQ(root.HitTest({45, 45}, true), below);
  EXPECT_EQ(root.HitTest({45, 45}, false), inner);
  EXPECT_FALSE(inner->IsReallyVisible());
}

TEST(ControlLayout, KeepsTheDistancesThatTheAlignmentNames) {
  // Designed at (40, 10, 61, 20) in 100 x 50; the parent is now 200 x 150, at (1000, 500).
  const std::pair<const wchar_t*, RECT> cases[] = {
      {L"LEFT|TOP", {1040, 510, 1061, 520}},
      {L"right|bottom", {1040, 510, 1061, 520}},
      {L"RIGHT||BOTTOM", {1140, 610, 1161, 620}},
      {L"LEFT|TOP|RIGHT|BOTTOM", {1040, 510, 1161, 620}},
      {L"LEFT|RIGHT|HCENTER|VCENTER", {1090, 540, 1111, 550}},
      {L"TOP|other", {1, 510, 3, 520}},
  };
  for (const auto& [words, expected] : cases) {
    EXPECT_EQ(CZarnUIBase::CalcAlignedRect({5, 5, 105, 55}, {40, 10, 61, 20}, {1000, 500, 1200, 650},
                                           CZarnUIBase::ParseAlign(words), {1, 2, 3, 4}),
              expected)
        << words;
  }
  EXPECT_EQ(CZarnUIBase::CalcAlignedRect({}, {0, 0, 10, 10}, {0, 0, 100, 100}, kAlignHCenter | kAlignVCenter, {}),
            (RECT{45, 45, 55, 55}));
}

TEST(ControlState, ChoosesTheLayersThatShow) {
  Loaded control{R"(<c><line name="a" state="hot|all"/><line name="never" state="Normal"/><ellipse state="all"/>
      <line name="hidden" state="all" visible="false"/><line name="n" state="normal"/><line name="h" state="hot"/>
      <line name="d" state="down"/><line name="x" state="disable"/><line name="m" state="moving"/>
      <line name="c" state="normal|checked"/><line name="u" state="unchecked"/></c>)"};
  const std::pair<unsigned, const wchar_t*> steps[] = {
      {0, L"anu"},           {kStateHot, L"ahu"},     {kStateMoving, L"ahmu"},
      {kStateDown, L"admu"}, {kStateChecked, L"adm"}, {kStateNormal, L"anc"},
      {kStateMoving, L"am"}, {kStateDisabled, L"ax"}, {kStateUnchecked, L"axu"}};
  for (const auto& [bit, expected] : steps) {
    control.SetState(bit);
    std::wstring shown;
    for (int i = 0; const DrawAttribute* const layer = control.GetLayer(i); ++i) shown += layer->name;
    EXPECT_EQ(shown, expected) << bit;
  }
}

// In the order in which they are saved, and none with its default.
constexpr char kCommon[] = R"xml(id="7" name="n" text="45%" tooltip="提示 &amp; tip" visible="false" enable="false"
    left="-8" top="5" width="20" height="21" alpha="30" align="TOP|RIGHT|HCENTER" bkcolor="RGB(1,2,3)" cursor="hand"
    transparentbk="true" )xml";
constexpr char kLayers[] = R"xml(
    <image state="normal|moving|checked" left="1" top="2" width="3" height="4" visible="false" name="i" picfile="p"
        rectpos="1,2,3,4" rectmargin="5,6,7,8" paintmode="tiles" onlyborder="true" transparent="true" alpha="9"/>
    <text state="all" left="0" top="0" width="0" height="0" visible="true" name="t" textcolor="a" horzalign="right"
        vertalign="bottom" singleline="false" font="f" light="true" glowsize="8" ellipsis="true"/>
    <roundrect state="hot|down|disable" left="0" top="0" width="0" height="0" visible="true" name="r" linetype="2"
        linewidth="3" roundwidth="4" roundheight="6" bkcolor="b" bordercolor="c" transparent="true" alpha="7"/>
    <line state="unchecked|active|unactive" left="0" top="0" width="0" height="0" visible="true" name="l" linetype="1"
        linewidth="2" x1="-3" y1="4" x2="5" y2="6" color="d"/>)xml";

template <class Control>
void ExpectRoundTrip(const std::string& ownAttributes) {
  const std::string xml = Normalised("<c " + (kCommon + ownAttributes) + '>' + kLayers + "</c>");
  auto original = std::make_unique<Loaded<Control>>(xml);
  EXPECT_EQ(Saved(*original), xml);
  const auto clone = original->Clone();
  EXPECT_EQ(clone->GetState(), original->GetState());
  original.reset();
  EXPECT_EQ(Saved(*clone), xml);
}

TEST(ControlXml, EveryControlAndItsCloneSaveWhatWasLoaded) {
  ExpectRoundTrip<CZarnUIBase>("");
  ExpectRoundTrip<CZarnWnd>("minwidth='3' minheight='4' shaped='true'");
  ExpectRoundTrip<CZarnButton>("type='radio' group='3' check='true'");
  ExpectRoundTrip<CZarnStatic>("autolength='true' ellipsis='true'");
  ExpectRoundTrip<CZarnProgress>("percent='45'");
  ExpectRoundTrip<CZarnGroupBox>("font='f'");
}

TEST(ControlXml, AProgressBarSavesItsFillShownOrHiddenAsLoaded) {
  for (const std::string visible : {"true", "false"}) {
    for (const int percent : {0, 45}) {
      const Loaded<CZarnProgress> bar{"<c percent='" + std::to_string(percent) + "'><image name='progress' visible='" +
                                      visible + "'/></c>"};
      const std::string fill = "visible=\"" + visible + "\" name=\"progress\"";
      EXPECT_NE(Saved(bar).find(fill), std::string::npos) << percent << ' ' << visible;
    }
  }
}

TEST(ControlXml, NegativeNumbersSurviveBeingSavedWithoutASign) {
  const std::string saved = Saved(Loaded<CZarnButton>{"<c id='-1' alpha='-2' group='-3'><line linewidth='-4'/></c>"});
  const Loaded<CZarnButton> again{saved};
  EXPECT_EQ(again.GetID(), -1);
  EXPECT_EQ(Saved(again), saved);
}

TEST(ControlXml, AbsentAttributesAndUnknownWordsTakeTheirDefaults) {
  const Loaded<CZarnButton> control{
      "<c type='Check'><image paintmode='Tiles'/><text horzalign='x' vertalign='x'/><roundrect/><line/></c>"};
  const std::string common = " state='' left='0' top='0' width='0' height='0' visible='true' name='' ";
  EXPECT_EQ(Saved(control),
            Normalised("<c id='0' name='' text='' tooltip='' visible='true' enable='true' left='0' top='0' width='0' "
                       "height='0' alpha='0' align='LEFT|TOP' bkcolor='' cursor='' transparentbk='false' type='push' "
                       "group='0' check='false'><image" +
                       common +
                       "picfile='' rectpos='0,0,0,0' rectmargin='0,0,0,0' paintmode='stretchall' onlyborder='false' "
                       "transparent='false' alpha='0'/><text" +
                       common +
                       "textcolor='' horzalign='left' vertalign='center' singleline='true' font='' light='false' "
                       "glowsize='3' ellipsis='false'/><roundrect" +
                       common +
                       "linetype='0' linewidth='1' roundwidth='0' roundheight='0' bkcolor='' bordercolor='' "
                       "transparent='false' alpha='0'/><line" +
                       common + "linetype='0' linewidth='1' x1='0' y1='0' x2='0' y2='0' color=''/></c>"));
}

TEST(ControlXml, AFrameSavesItsWidthsAndTheShortFormOfItsLayers) {
  const std::string widths = "leftwidth='1' topheight='2' rightwidth='3' bottomheight='4'";
  const Loaded<CZarnFrame> frame{"<c id='5' " + widths + "><text name='t' state='all' light='true'/></c>"};
  EXPECT_EQ(Saved(*frame.Clone()),
            Normalised("<c " + widths +
                       "><text name='t' state='all' left='0' top='0' width='0' height='0' textcolor='' "
                       "horzalign='left' vertalign='center' singleline='true' font=''/></c>"));
}

TEST(XmlAttribute, ReadsWhatItCanOfAMalformedValue) {
  TiXmlDocument document;
  const std::string xml = "<e n=' -12px' t='True' c='rgb(1,258,3)' s='1,2,3' h='RGB(9' r='1;2 3'>a\r\nb\rc<!-- --></e>";
  ASSERT_TRUE(LoadFromMemory(document, (xml + '\0' + "<").data(), xml.size() + 2, TIXML_ENCODING_UNKNOWN));
  CXMLAttribute element{document.RootElement()};
  EXPECT_EQ(element.GetInt(L"n"), -12);
  EXPECT_EQ(element.GetInt(L"t", 5), 0);
  EXPECT_FALSE(element.GetBool(L"t", true));
  EXPECT_EQ(element.GetColor(L"c"), RGB(1, 2, 3));
  EXPECT_EQ(element.GetColor(L"s"), RGB(1, 2, 3));
  EXPECT_EQ(element.GetColor(L"h", 7), 0u);
  EXPECT_EQ(element.GetRect(L"r", 9, 9, 9, 9), (RECT{1, 2, 3, 0}));
  EXPECT_EQ(element.GetRect(L"R", 4, 3, 2, 1), (RECT{4, 3, 2, 1}));
  EXPECT_EQ(element.GetString(L"absent", L"default"), L"default");
  EXPECT_EQ(CXMLAttribute{}.GetString(L"absent", L"default"), L"");

  EXPECT_FALSE(element.NoChildren() || element.FirstChild(element) || element.NextSibling(element));
  EXPECT_EQ(element.GetTagName(), L"e");
}

TEST(XmlAttribute, EveryLineEndReadsAsOneLineFeed) {
  TiXmlDocument document;
  const std::string xml = "<e><![CDATA[a\r\nb\rc\n\r\r\nd]]></e>";
  ASSERT_TRUE(LoadFromMemory(document, xml.data(), xml.size(), TIXML_ENCODING_UNKNOWN));
  EXPECT_STREQ(document.RootElement()->GetText(), "a\nb\nc\n\n\nd");
}

}  // namespace
