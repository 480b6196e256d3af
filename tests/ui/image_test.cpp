// Skin images: loading, saving, and drawing in nine parts.
#include "interface/resource_ids.h"
#include "platform/win/module.h"
#include "tests/support/files.h"
#include "tests/ui/support/skinned_window.h"
#include "ui/draw/drawing.h"
#include "ui/skin/image_ui.h"

namespace {

using namespace ZarnUI;
using namespace test;
using Microsoft::WRL::ComPtr;

// Each pixel of the sheet is a letter, which its red says.
constexpr std::string_view kSheet[] = {"abcd", "efgh", "ijkl"};

// What the layer draws into the area of a sheet of dots, row by row.
std::string Drawn(ImageAttribute& layer, const RECT& area) {
  // The sheet is 4 by 3 pixels and the canvas 7 by 4, so anything drawn outside the area shows as
  // a letter where a dot should be.
  CSkinManager skin;
  skin.LoadSkin(SkinPackage("", {{"sheet", Png(4, 3, [](int x, int y) { return RGB(kSheet[y][x], 0, 0); })}}));
  const RECT whole{0, 0, 7, 4};
  const win::Canvas canvas{win::WindowDC{nullptr}, whole.right, whole.bottom};
  FillSolid(canvas, whole, RGB('.', 0, 0));
  layer.picfile = L"sheet";
  EXPECT_EQ(skin.DrawImage(canvas, area, &layer, false, 0), 1);
  std::string rows;
  for (const COLORREF pixel : Picture::Of(canvas, whole).pixels) {
    // A row is seven letters and a space, so a space is due at lengths 7, 15 and 23. None ends the
    // last row, as no pixel follows it.
    if (rows.size() % 8 == 7) rows += ' ';
    rows += static_cast<char>(GetRValue(pixel));
  }
  return rows;
}

TEST(NinePartDrawing, KeepsTheCornersAndFillsTheRestByThePaintMode) {
  // In the first case margins of 1 keep a, d, i and l at the corners, while the two middle columns
  // stretch over four pixels: bc becomes bbcc. Tiles without margins are drawn whole even past the
  // area: 5 by 1 gets two sheets, cut off by the canvas. In the last case the margins use up the
  // whole sheet, so nothing is left to fill the gap.
  const struct {
    PaintMode mode;
    RECT margins;
    bool onlyBorder;
    RECT area;
    const char* expected;
  } cases[] = {
      {PaintMode::StretchAll, {1, 1, 1, 1}, false, {0, 0, 6, 4}, "abbccd. effggh. effggh. ijjkkl."},
      {PaintMode::StretchAll, {1, 1, 1, 1}, true, {1, 0, 7, 4}, ".abbccd .e....h .e....h .ijjkkl"},
      {PaintMode::Tiles, {1, 1, 1, 1}, false, {0, 0, 7, 4}, "abcbcbd efgfgfh efgfgfh ijkjkjl"},
      {PaintMode::Tiles, {}, false, {0, 0, 5, 1}, "abcdabc efghefg ijklijk ......."},
      {PaintMode::Normal, {1, 1, 1, 1}, false, {0, 0, 6, 4}, "abc..d. efg..h. ....... ijk..l."},
      {PaintMode::Normal, {}, false, {1, 1, 4, 3}, "....... .abc... .efg... ......."},
      {PaintMode::Tiles, {2, 2, 2, 1}, false, {0, 0, 5, 4}, "ab.cd.. ef.gh.. ....... ij.kl.."},
  };
  for (const auto& [mode, margins, onlyBorder, area, expected] : cases) {
    ImageAttribute layer;
    layer.paintmode = mode;
    layer.rectmargin = margins;
    layer.onlyborder = onlyBorder;
    EXPECT_EQ(Drawn(layer, area), expected);
    // Drawing leaves in the layer the part of the image that it used, here the whole sheet.
    EXPECT_EQ(layer.rectpos, (RECT{0, 0, 4, 3}));
  }
  ImageAttribute part;
  part.rectpos = {2, 1, 4, 2};
  EXPECT_EQ(Drawn(part, {0, 0, 4, 2}), "gghh... gghh... ....... .......");
}

TEST(NinePartDrawing, BlendsByPercentOrLeavesOutTheColourKey) {
  CSkinManager skin;
  skin.LoadSkin(SkinPackage("", {{"key", Png(1, 1, kMagenta)}}));
  ImageAttribute layer;
  layer.picfile = L"key";
  const win::Canvas canvas{win::WindowDC{nullptr}, 1, 1};
  // Percent is the share taken away: 20 leaves 255 * 80 / 100 = 204. Values outside 0 to 100 draw
  // the image in full. The key is left out at 0 percent, but at 50 it is blended like another
  // colour.
  const std::tuple<bool, int, int> cases[] = {{false, 0, 255},  {false, 20, 204},  {false, 50, 127}, {false, 100, 0},
                                              {false, -1, 255}, {false, 101, 255}, {true, 0, 0},     {true, 50, 127}};
  for (const auto& [transparent, percent, red] : cases) {
    // The cases share one canvas, and a blend would mix with what the case before it left there.
    FillSolid(canvas, {0, 0, 1, 1}, kBlack);
    skin.DrawImage(canvas, {0, 0, 1, 1}, &layer, transparent, percent);
    EXPECT_EQ(GetPixel(canvas, 0, 0), RGB(red, 0, red)) << transparent << ' ' << percent;
  }
}

COLORREF OverBlack(CImage_UI& image) {
  const win::Canvas canvas{win::WindowDC{nullptr}, 1, 1};
  RECT dest{0, 0, 1, 1};
  RECT source = dest;
  FillSolid(canvas, dest, kBlack);
  // CLR_INVALID tells a draw that failed from one that left the pixel black.
  return image.Draw(canvas, &dest, &source, false, 255) ? GetPixel(canvas, 0, 0) : CLR_INVALID;
}

TEST(SkinImage, PremultipliesOnlyAFileThatIsCalledPng) {
  const TempFolder folder;
  CImage_UI image;
  // The bytes are the same and only the name differs. With alpha 128, 96 * 128 / 255 gives 48 for
  // the PNG name, whatever its case, while the other name keeps the stored colour.
  for (const auto& [name, colour] : {std::pair{L"a.PNG", RGB(48, 24, 0)}, {L"a.dat", RGB(96, 48, 1)}}) {
    WriteBytes(folder / name, Png(2, 1, RGB(96, 48, 1), 128));
    ASSERT_TRUE(image.LoadFromFile((folder / name).c_str()));
    EXPECT_EQ(OverBlack(image), colour) << name;
  }
  // A load that fails also drops the picture loaded before it, so nothing is left to draw.
  EXPECT_FALSE(image.LoadFromFile((folder / L"absent.png").c_str()));
  EXPECT_TRUE(image.IsNull() && image.GetWidth() == 0 && !image.GetBitmap());
  EXPECT_EQ(OverBlack(image), CLR_INVALID);
}

TEST(SkinImage, SavesAResourceInTheFormatOfItsFileName) {
  CImage_UI image;
  ASSERT_TRUE(image.LoadFromResource(win::ThisModule(), MAKEINTRESOURCEW(IDB_SCREEN_CAPTURE)));
  const auto pixelsOf = [](const CImage_UI& source) {
    return Picture::Of(win::BitmapDC{nullptr, source.GetBitmap()}, {0, 0, source.GetWidth(), source.GetHeight()});
  };
  // The extension decides, not the name: "png" without a dot is saved as a bitmap.
  for (const auto& [file, signature] : {std::pair{L"a.Png", "\x89P"}, {L"png", "BM"}}) {
    image.file = file;
    ComPtr<IStream> stream;
    ASSERT_TRUE(image.SaveToStream(stream));
    char start[3]{};
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    stream->Read(start, 2, nullptr);
    EXPECT_STREQ(start, signature);

    // The signature check has moved the position, and the loader needs the stream from its first
    // byte.
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    CImage_UI again;
    ASSERT_TRUE(again.LoadFromStream(stream.Get()));
    EXPECT_EQ(pixelsOf(again), pixelsOf(image));
  }
}

}  // namespace
