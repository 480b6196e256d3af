// What controls put on the screen.
#include "tests/support/input.h"
#include "tests/support/wait.h"
#include "tests/ui/support/skinned_window.h"
#include "ui/controls/frame.h"
#include "ui/controls/progress.h"
#include "ui/draw/drawing.h"
#include "ui/draw/markup.h"
#include "ui/host_messages.h"
#include "ui/window/ui_wnd.h"

namespace {

using namespace ZarnUI;
using namespace test;

// Each picture is plain in one colour, so stretching it over a layer keeps the exact colour and
// the tests can look for it by equality. The keys are the names that the picfile attributes in
// this file use.
Entries Swatches() {
  return {{"red", Png(4, 4, kRed)},
          {"green", Png(4, 4, kGreen)},
          {"blue", Png(4, 4, kBlue)},
          {"magenta", Png(4, 4, kMagenta)}};
}

// The smallest rectangle around the pixels that count.
RECT Bounds(const Picture& picture, const std::function<bool(COLORREF)>& counts) {
  // An empty rectangle is the starting value because UnionRect ignores empty operands: the first
  // pixel that counts becomes the bounds by itself, instead of being joined with the point (0, 0).
  // When nothing counts, the result stays all zeros, which the tests write as {} to say that
  // nothing was drawn.
  RECT bounds{};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Right and bottom are exclusive, as in every RECT, so a single pixel at (3, 4) gives {3, 4,
      // 4, 5}.
      const RECT pixel = RectAt({x, y}, 1, 1);
      if (counts(picture.At(x, y))) UnionRect(&bounds, &bounds, &pixel);
    }
  }
  return bounds;
}

// Only exact matches count. Smoothed edges and blended pixels are left out, so a half-transparent
// red has to be asked for by its mixed colour.
RECT Bounds(const Picture& picture, COLORREF colour) {
  return Bounds(picture, [colour](COLORREF pixel) { return pixel == colour; });
}

RECT Ink(const Picture& picture) {
  // Relies on the window's white ground: whatever is not pure white was drawn by a control,
  // including the soft edges of letters.
  return Bounds(picture, [](COLORREF pixel) { return pixel != kWhite; });
}

// A transparent control at (10, 10, 110, 60).
std::string Box(const std::string& content, const std::string& attributes = "", const std::string& tag = "zarnstatic") {
  // The attributes are spliced into the opening tag inside single quotes, so a value passed in
  // must not hold a single quote itself. Content may be layers, nested controls or both. As the
  // control starts at (10, 10), a layer's own coordinates appear in the window 10 higher in both
  // directions.
  return '<' + tag + " name='box' left='10' top='10' width='100' height='50' transparentbk='true' " + attributes + '>' +
         content + "</" + tag + '>';
}

// The window is a temporary that lives until the return expression is done; the picture is a copy
// of its pixels and outlives it.
Picture Show(const std::string& content) { return SkinnedWindow{content, Swatches()}.Look(); }

TEST(Layers, LieWhereTheirPositionAndSizeSay) {
  // Expected values are window coordinates. The first image lies at 10+3 and 10+4 and is 20 by 10.
  // An image moved by -30 keeps the control's width, so it ends at 10-30+100 = 80, while the
  // border in the next case still reaches 110. A filled rectangle loses one pixel on each side to
  // its border: 13..33 becomes 14..32. A width of -20 runs leftwards from 40 to 20. The line
  // ignores its left='50' and leaves out its end point, so it covers 12..22.
  const std::pair<const char*, RECT> cases[] = {
      {"<image state='all' picfile='red' left='3' top='4' width='20' height='10'/>", {13, 14, 33, 24}},
      {"<image state='all' picfile='red' left='-30' top='4'/>", {10, 14, 80, 60}},
      {"<roundrect state='all' bordercolor='red' left='-30' top='4'/>", {10, 14, 110, 60}},
      {"<roundrect state='all' bkcolor='red' left='3' top='4' width='20' height='10'/>", {14, 15, 32, 23}},
      {"<roundrect state='all' bordercolor='red' left='30' width='-20'/>", {20, 10, 40, 60}},
      {"<roundrect state='all' bkcolor='red' transparent='true'/>", {}},
      {"<roundrect state='all' bkcolor='red' bordercolor='red' alpha='150'/>", {}},
      {"<line state='all' color='red' left='50' x1='2' y1='3' x2='12' y2='3'/>", {12, 13, 22, 14}},
      {"<image state='all' picfile='red'/><image state='all' picfile='blue' left='5'/>", {10, 10, 15, 60}},
      {"<image state='hot' picfile='red'/>", {}},
  };
  // The layer's XML is printed on failure, since all cases share this one line.
  for (const auto& [layers, expected] : cases) EXPECT_EQ(Bounds(Show(Box(layers)), kRed), expected) << layers;

  // Only bkcolor is given, so the border shows in black at the middle of the top edge. The corner
  // ellipse of 20 by 20 leaves the pixel at (11, 11) outside the shape and therefore white.
  const Picture rounded = Show(Box("<roundrect state='all' bkcolor='red' roundwidth='20' roundheight='20'/>"));
  EXPECT_EQ(rounded.At(11, 11), kWhite);
  EXPECT_EQ(rounded.At(50, 10), kBlack);
}

TEST(Layers, AnImageTakesItsControlsAlphaAndARectangleItsOwn) {
  // Half red over white gives 128 in green and blue, so the control's 50 was used and not the
  // image's 90.
  EXPECT_EQ(Show(Box("<image state='all' picfile='red' alpha='90'/>", "alpha='50'")).At(50, 30), RGB(255, 128, 128));
  // The rectangle's 20 is the share of white that stays: 255 * 20 / 100 = 51. The control's 90
  // would have left about 230.
  EXPECT_EQ(Show(Box("<roundrect state='all' bkcolor='red' alpha='20'/>", "alpha='90'")).At(50, 30), RGB(255, 51, 51));
}

TEST(Layers, AMovingImageFollowsThePointerAlongTheBottom) {
  SkinnedWindow window{Box("<image state='moving' picfile='red' rectpos='0,0,4,4'/><image state='moving' "
                           "picfile='blue'/>",
                           "alpha='100'", "zarnbutton"),
                       Swatches()};
  // The state is set by hand; the pointer alone then decides where the picture lies.
  window.Find(L"box").SetState(kStateMoving);
  for (const int x : {30, 80}) {
    MovePointer(window.OnScreen({x, 20}));
    // Polls because the pointer's move reaches the window only through its messages. The swatch is
    // 4 wide and centred on the pointer, so x = 30 gives 28..32, and it stands on the control's
    // bottom edge, 56..60. The pointer's height of 20 plays no part. Comparing all ink also shows
    // that nothing else is drawn.
    EXPECT_TRUE(WaitUntil([&] { return Ink(window.Look()) == RECT{x - 2, 56, x + 2, 60}; })) << x;
  }
  // Takes the real pointer back to the screen's origin, so that its last place does not carry over
  // into the next test.
  MovePointer({});
}

TEST(Painting, NestedControlsDrawAtTheirOwnPlaceAndOnlyWithinTheirParent) {
  SkinnedWindow window{Box(R"(<zarnstatic left="5" top="5" width="40" height="40" bkcolor="red">
      <zarnstatic name="inner" left="30" top="2" width="40" height="10" bkcolor="blue"/>
      <zarnstatic left="0" top="0" width="9" height="9" bkcolor="green" visible="false"/></zarnstatic>)")};
  // Positions add up through the parents: 10+5 = 15 for the outer control and 15+30 = 45 for the
  // inner one. The inner control would reach 85 but is cut at its parent's right edge, 55. The
  // green control is invisible and must leave no pixel.
  EXPECT_EQ(Bounds(window.Look(), kRed), (RECT{15, 15, 55, 55}));
  EXPECT_EQ(Bounds(window.Look(), kBlue), (RECT{45, 17, 55, 27}));
  EXPECT_EQ(window.Look().Count(kGreen), 0);

  CZarnUIBase& inner = window.Find(L"inner");
  inner.SetBkColor(L"green");
  RECT invalid{};
  // Has to be read before the next Look, because painting empties the update region. The pictures
  // taken above have already emptied it once, so what is found here comes from the colour change
  // alone, and it covers just the visible part of the control.
  GetUpdateRect(window.Hwnd(), &invalid, FALSE);
  EXPECT_EQ(invalid, (RECT{45, 17, 55, 27}));
  EXPECT_EQ(Bounds(window.Look(), kGreen), invalid);
  // The new rectangle begins at 56, one pixel beyond the parent's last column, so no part of the
  // control is visible and there is nothing to invalidate.
  inner.SetRect({56, 17, 70, 27});
  EXPECT_EQ(inner.Invalidate(), 0);
}

TEST(Painting, TheHostDrawsOverTheSkinInTheSameFrame) {
  SkinnedWindow window{"<image state='all' picfile='blue'/>", Swatches()};
  // The handler is set after the window exists, and the Resize below brings a paint that it sees.
  // The device context arrives in wParam, and the filled area is 2 by 2, which explains the 4
  // pixels missing from the blue count.
  window.onMessage = [](const Message& message) {
    if (message.id == kMsgSkinPainted) FillSolid(reinterpret_cast<HDC>(message.wParam), {1, 2, 3, 4}, kRed);
    return std::nullopt;
  };
  window.Resize({220, 110});
  EXPECT_EQ(Bounds(window.Look(), kRed), (RECT{1, 2, 3, 4}));
  EXPECT_EQ(window.Look().Count(kBlue), 220 * 110 - 4);
}

TEST(Painting, ARootWithAlphaShowsItsSkinnedParentWindow) {
  // WS_CLIPCHILDREN keeps the parent from painting over the child, whose own pixels are what the
  // test reads.
  const SkinnedWindow parent{
      "<image state='all' picfile='red' left='50'/>", Swatches(), {.style = WS_POPUP | WS_CLIPCHILDREN}};
  // The child covers the parent's columns 30 to 70. The parent is red from 50 on, which is column
  // 20 in the child, so the red must appear at 20..40 if the child fetches the right piece of its
  // parent.
  const SkinnedWindow child{"", {}, {.size = {40, 20}, .style = WS_CHILD, .parent = parent.Hwnd(), .corner = {30, 10}}};
  EXPECT_EQ(child.Root().GetParent(), &parent.Root());
  EXPECT_FALSE(parent.Root().GetParent());
  // A root's alpha is the share of the parent that shows through: 50 mixes red and white evenly,
  // and 100 shows the parent's red unchanged.
  for (const auto& [alpha, colour] : {std::pair{50, RGB(255, 128, 128)}, {100, kRed}}) {
    child.Root().ApplyAlpha(alpha);
    EXPECT_EQ(Bounds(child.Look(), colour), (RECT{20, 0, 40, 20})) << alpha;
  }
}

TEST(Painting, ACachedBackgroundIsBlendedByOpacity) {
  const SkinnedWindow window{""};
  const RECT pixel{0, 0, 1, 1};
  const win::Canvas canvas{win::WindowDC{nullptr}, 1, 1};
  // Here a higher number means more of the cached white ground, the other way round from a root's
  // alpha. The products are cut down to whole numbers: 50 gives 127. At 100 the result is still
  // one short of white, and only a value above 100 gives the full 255.
  for (const auto& [percent, grey] : {std::pair{0, 0}, {20, 51}, {50, 127}, {100, 254}, {101, 255}}) {
    // Blending works on what is already there, so without fresh black each pass would add to the
    // last one.
    FillSolid(canvas, pixel, kBlack);
    window.Root().AlphaBlendBackground(canvas, &pixel, percent);
    EXPECT_EQ(GetPixel(canvas, 0, 0), RGB(grey, grey, grey)) << percent;
  }
}

TEST(Text, IsAlignedWrappedAndCutWithinItsLayer) {
  // The text goes into the control's attribute and the style into the layer, so each call varies
  // only how the same text is placed.
  const auto ink = [](const std::string& text, const std::string& style) {
    return Ink(Show(Box("<text state='all' font='font' " + style + "/>", "text='" + text + "'")));
  };
  const RECT topLeft = ink("H", "vertalign='top'");
  const RECT middle = ink("H", "horzalign='center'");
  const RECT bottomRight = ink("H", "horzalign='right' vertalign='bottom'");
  // The sum of left and right is twice the centre, and the control's centre is 10 + 50 = 60. The
  // tolerance allows for the blank margins that a letter has on either side.
  EXPECT_NEAR(middle.left + middle.right, 2 * 60, 3);
  // A line of this font is 16 high in a control of 50, which leaves 34 free: half of it, 17, above
  // centred text and all 34 above text at the bottom.
  EXPECT_NEAR(middle.top - topLeft.top, 17, 1);
  EXPECT_NEAR(bottomRight.right, 110, 3);
  EXPECT_EQ(bottomRight.top - topLeft.top, 34);
  EXPECT_EQ(RelativeTo(ink("H", "vertalign='top' left='7' top='9'"), topLeft).top, 9);

  // The layer is 40 wide from x = 10, so no ink may pass 50. With an ellipsis the same width gives
  // different ink, and without singleline the second word moves to a line of its own, 16 lower.
  const RECT cut = ink("HHH HHH", "width='40'");
  EXPECT_LE(cut.right, 50);
  EXPECT_NE(ink("HHH HHH", "width='40' ellipsis='true'"), cut);
  EXPECT_EQ(RectHeight(ink("HHH HHH", "width='40' singleline='false'")), RectHeight(cut) + 16);
}

TEST(Text, MarkupRunsFollowOneAnotherInTheirOwnStyles) {
  // The second layer's name is what a font tag refers to: <font name='x'> draws its run in that
  // layer's font and colour.
  const SkinnedWindow window{Box("<text state='all' font='font'/><text name='x' font='big' textcolor='red'/>")};
  const auto show = [&](const wchar_t* text) {
    window.Find(L"box").SetText(text);
    return window.Look();
  };
  // Once a text counts as markup, words outside a run are dropped, as are runs whose font name or
  // tag is unknown; <blank/> stands for one space. What remains is "H H", and the pictures must
  // match pixel for pixel.
  EXPECT_EQ(show(L"lost<normal>H</normal><blank/><font name='y'>lost</font><b>lost</b><normal>H</normal>"),
            show(L"H H"));
  const RECT first = Bounds(show(L"<font name='x'>H</font>"), kRed);
  const RECT second = Bounds(show(L"<normal>HH</normal><font name='x'>H</font>"), kRed);
  EXPECT_GT(RectHeight(first), 16);
  // The red run must start where the plain one ends, so its shift equals the width of the plain
  // "HH", apart from the margins around the letters.
  EXPECT_NEAR(second.left - first.left, RectWidth(Ink(show(L"HH"))), 3);
}

TEST(Text, WhatIsNotMarkupIsOnePlainRun) {
  // A single flaw makes the whole text plain, even after a complete run, as in the fifth case. The
  // text then keeps its tags as ordinary characters. Empty text also gives one run and not none.
  for (const wchar_t* text : {L"", L"R&D", L"a < b", L"<normal>open", L"<normal>a</normal><", L"\U0001F600 <"}) {
    const auto runs = ParseMarkup(text);
    // Stops the test here on a wrong count, since the next line reads the first run.
    ASSERT_EQ(runs.size(), 1u) << text;
    EXPECT_EQ(runs[0].text, text);
  }
}

TEST(Static, WithAutolengthIsAsWideAsItsTextButStaysInItsParent) {
  // The red image fills the control, so the ink measures the control's width and not that of the
  // letters.
  SkinnedWindow window{Box("<image state='all' picfile='red'/><text state='all' font='font'/>", "autolength='true'"),
                       Swatches()};
  const win::OwnedDC dc{CreateCompatibleDC(nullptr)};
  // The font must be selected before the table below is built, because the extents in it are
  // measured with whatever font the context holds.
  const win::Selection font{dc, window.Skin().FindFont(L"font")};
  // The expected right edge is the control's left, 10, plus the width of the text as it is shown.
  // "R&D <" is not markup and is measured whole; the second case shows only "ab c". Eighty letters
  // would run far past the window, so the edge stops at 196.
  const std::pair<std::wstring, int> cases[] = {
      {L"R&D <", 10 + TextExtent(dc, L"R&D <").cx},
      {L"<normal>ab</normal>lost<blank/><normal>c</normal>", 10 + TextExtent(dc, L"ab c").cx},
      {std::wstring(80, L'W'), 196}};
  for (const auto& [text, right] : cases) {
    window.Find(L"box").SetText(text);
    EXPECT_EQ(Ink(window.Look()), (RECT{10, 10, right, 60})) << text;
  }
}

TEST(Progress, FillsItsShareOfTheRoomInsideTheFrame) {
  const SkinnedWindow window{Box(R"(<image state="all" name="frame" picfile="blue" rectmargin="2,1,1,2"/>
      <image state="all" name="progress" picfile="red"/>)",
                                 "percent='25' text='lost'", "zarnprogress"),
                             Swatches()};
  auto& bar = window.Find<CZarnProgress>(L"box");
  // The percentage replaces the text given in the XML until SetPercent is called with a text of
  // its own.
  EXPECT_EQ(bar.GetText(), L"25%");
  // The room inside the frame runs from 10+2 = 12 to 108 and from 10+1 = 11 to 57, which on the
  // right and at the bottom is one pixel less than the margins alone would leave. It is 96 wide,
  // and a quarter of that is 24, so the fill ends at 36.
  EXPECT_EQ(Bounds(window.Look(), kRed), (RECT{12, 11, 36, 57}));
  for (const auto& [percent, fill] : {std::pair{0, RECT{}}, {100, {12, 11, 108, 57}}, {-5, {}}}) {
    bar.SetPercent(percent, L"own");
    EXPECT_EQ(Bounds(window.Look(), kRed), fill) << percent;
  }
  EXPECT_EQ(bar.GetText(), L"own");
}

TEST(Progress, LeavesAFillThatTheSkinHidesHidden) {
  const SkinnedWindow window{
      Box("<image state='all' name='progress' picfile='red' visible='false'/>", "percent='25'", "zarnprogress"),
      Swatches()};
  // Setting a percentage changes the size of the fill, and that must not turn on a layer which the
  // skin has switched off, not even at 100.
  for (const int percent : {25, 100}) {
    window.Find<CZarnProgress>(L"box").SetPercent(percent);
    EXPECT_EQ(Bounds(window.Look(), kRed), RECT{}) << percent;
  }
}

TEST(GroupBox, DrawsAtItsOwnPlaceInAContainerAndLeavesNoClipping) {
  const std::string group = "<zarngroupbox text='HH' font='font' left='5' top='4' width='80' height='40'>";
  const Picture framed = Show(Box(group + "<image picfile='red'/></zarngroupbox>"));
  framed.Keep("group-box");
  // The group box starts at (10+5, 10+4) and ends at (95, 54). Its picture begins 6 pixels lower,
  // at 20, as the caption sits across the upper edge. The caption's place starts 20 pixels in, so
  // column 34 is still red and column 35 is not.
  EXPECT_EQ(Bounds(framed, kRed), (RECT{15, 20, 95, 54}));
  EXPECT_EQ(framed.At(34, 29), kRed);
  EXPECT_EQ(framed.At(35, 29), kWhite);

  const RECT caption = Ink(Show(Box(group + "<line/><image picfile='red'/></zarngroupbox>")));
  // An intersection that equals the caption shows that the caption lies wholly inside this area.
  // An empty rectangle would pass as well, hence the check below.
  EXPECT_EQ(Intersection(caption, {35, 14, 60, 30}), caption);
  EXPECT_FALSE(IsRectEmpty(&caption));
  // The control that is drawn after the group box covers all of the outer one. A clipping region
  // left behind by the caption or the frame would cost it some of its 5000 pixels.
  const Picture covered = Show(Box(group + "</zarngroupbox><zarnstatic width='100' height='50' bkcolor='blue'/>"));
  EXPECT_EQ(covered.Count(kBlue), 100 * 50);
}

TEST(GroupBox, DrawsAnAmpersandAsItStands) {
  const auto width = [](const std::string& text) {
    return RectWidth(Ink(Show(Box("<zarngroupbox text='" + text + "' font='font' width='80' height='40'/>"))));
  };
  // In XML &amp; is a plain ampersand. Read as a mnemonic prefix it would vanish from the caption,
  // and both widths would be nearly the same; the 4 pixels keep such a small difference from
  // passing.
  EXPECT_GT(width("R&amp;D"), width("RD") + 4);
}

// The sides differ in thickness, colour and states, so that each one can be found by its colour.
// The icon's ground and the inactive top share magenta with the logo, which makes the logo's
// bounds show that neither of them is visible.
constexpr char kFrame[] = R"(<frame leftwidth="3" topheight="20" rightwidth="4" bottomheight="5" bkcolor="white">
    <image name="top" state="active" picfile="red" height="12"/><image name="top" state="unactive" picfile="magenta"/>
    <image name="left" state="unactive" picfile="green"/><image name="right" state="all" picfile="blue"/>
    <image name="bottom" state="active|unactive" picfile="red"/>
    <image name="logo" state="all" picfile="magenta" left="50" top="14" width="6" height="5"/>
    <zarnstatic name="syswinicon" left="5" top="2" width="16" height="16" bkcolor="magenta"/>
    <zarnstatic name="syswintitle" left="180" top="14" width="10" height="4" align="RIGHT|TOP" bkcolor="black"/>
  </frame>)";

TEST(Frame, DrawsItsSidesExtraLayersIconAndTitleAroundTheWindow) {
  const SkinnedWindow window{kFrame, Swatches()};
  window.Resize({220, 100});
  SetWindowTextW(window.Hwnd(), std::wstring(300, L't').c_str());
  CZarnFrame& frame = *window.Root().GetFrame();
  const RECT whole{0, 0, 220, 100};
  // Painting into a canvas of its own gives the frame alone, without the window's content over it.
  const win::Canvas canvas{win::WindowDC{nullptr}, whole.right, whole.bottom};
  frame.PaintInto(canvas);

  const Picture picture = Picture::Of(canvas, whole);
  // The top lies between the left side of 3 and the right side of 4, 220-4 = 216, and is 12 high
  // as its active picture says. The bounds also show that the bottom's picture, given for two
  // states at once, adds no red.
  EXPECT_EQ(Bounds(picture, kRed), (RECT{3, 0, 216, 12}));
  // The left side has only an inactive picture, which is used all the same.
  EXPECT_EQ(Bounds(picture, kGreen), (RECT{0, 0, 3, 100}));
  EXPECT_EQ(Bounds(picture, kBlue), (RECT{216, 0, 220, 100}));
  EXPECT_EQ(Bounds(picture, kMagenta), (RECT{50, 14, 56, 19}));
  // The title is laid out at 180 and found at 200, because its alignment keeps its distance from
  // the right edge.
  EXPECT_EQ(picture.At(200, 14), kBlack);
  // (13, 10) is the middle of the icon's place; without an icon the red of the top side would show
  // there.
  EXPECT_NE(picture.At(13, 10), kRed);
  // Of the 300 letters the title control keeps the first 259.
  EXPECT_EQ(window.Find(L"syswintitle").GetText().size(), 259u);

  frame.DrawTopSide(canvas, whole, FALSE, FALSE);
  // The inactive picture has no height of its own and so fills the whole top of 20.
  EXPECT_EQ(Bounds(Picture::Of(canvas, whole), kMagenta), (RECT{3, 0, 216, 20}));
}

win::Region ShapeOf(const std::string& content) {
  const SkinnedWindow window{SkinPackage(WindowTemplate({200, 100}, content, "shaped='true'"), Swatches()), 1};
  // GetWindowRgn copies into a region that must already exist, and it returns ERROR for a window
  // without one. Being a copy, the result outlives the window.
  win::Region region{CreateRectRgn(0, 0, 0, 0)};
  EXPECT_NE(GetWindowRgn(window.Hwnd(), region), ERROR);
  return region;
}

win::Region WindowWithout(std::initializer_list<RECT> holes) {
  win::Region region{CreateRectRgn(0, 0, 200, 100)};
  // CombineRgn may write to one of its sources, so each hole is cut from what the earlier ones
  // left. With no holes the full rectangle is returned.
  for (const RECT& hole : holes) CombineRgn(region, region, win::Region{CreateRectRgnIndirect(&hole)}, RGN_DIFF);
  return region;
}

TEST(ShapedWindow, LeavesOutWhatIsNearlyMagenta) {
  const auto patch = [](const std::string& colour) {
    return "<zarnstatic width='7' height='2' bkcolor='" + colour + "'/>";
  };
  // These three lines mark the limits: green may be as high as 16, 17 is too much, and red may not
  // be even one below 255.
  EXPECT_TRUE(EqualRgn(ShapeOf(patch("RGB(255,16,255)")), WindowWithout({{0, 0, 7, 2}})));
  EXPECT_TRUE(EqualRgn(ShapeOf(patch("RGB(255,17,255)")), WindowWithout({})));
  EXPECT_TRUE(EqualRgn(ShapeOf(patch("RGB(254,0,255)")), WindowWithout({})));
  // Inside a frame the patch moves by the left side of 3 and the top of 20, to {3, 20, 10, 22}.
  // The frame's own logo is cut out too.
  EXPECT_TRUE(EqualRgn(ShapeOf(patch("magenta") + kFrame), WindowWithout({{3, 20, 10, 22}, {50, 14, 56, 19}})));
}

TEST(ShapedWindow, HoldsMoreRunsThanOneBatch) {
  constexpr int kSide = 100;
  // In a chequered pattern no two opaque pixels touch within a row, so the 100 by 100 picture
  // falls into 5000 runs of one pixel, the highest number possible for its size.
  const auto opaque = [](int x, int y) { return (x + y) % 2 == 0; };
  std::vector<DWORD> pixels;
  // Pixels of a 32-bit bitmap hold red in the high byte, a COLORREF in the low one. So 0xFF0000 is
  // the red that is left out as kRed below, and 0x0000FF is an opaque blue.
  for (int i = 0; i < kSide * kSide; ++i) pixels.push_back(opaque(i % kSide, i / kSide) ? 0x0000FF : 0xFF0000);
  const win::Bitmap bitmap{CreateBitmap(kSide, kSide, 1, 32, pixels.data())};
  const win::Region region = CUIWnd::BitmapToRegion(bitmap, kRed, 0);
  int wrong = 0;
  // Mismatches are summed up and checked once, since an expectation for each pixel could print
  // thousands of failures. The comparison with 0 turns the BOOL into a bool before the two are
  // compared.
  for (int i = 0; i < kSide * kSide; ++i)
    wrong += (PtInRegion(region, i % kSide, i / kSide) != 0) != opaque(i % kSide, i / kSide);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
