#include <gtest/gtest.h>
#include <shlwapi.h>

#include <algorithm>
#include <array>

#include "capture/image/image_stream.h"
#include "platform/com/values.h"
#include "platform/win/gdiplus_token.h"
#include "tests/support/backdrop.h"
#include "tests/support/files.h"

namespace {

using enum ImageFormat;
using test::Picture;

constexpr std::string_view kJpeg = "\xFF\xD8";
constexpr std::string_view kPng = "\x89PNG";

class ImageStream : public testing::Test {
 protected:
  ImageStream() { content_.Save(source_); }

  ComPtr<IStream> Open(const std::filesystem::path& path) {
    const std::string bytes = test::ReadBytes(path);
    ComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    return stream;
  }

  const test::TempFolder folder_;
  const Picture content_ = test::Backdrop::Content({0, 0, 200, 100});
  const std::filesystem::path source_ = folder_ / L"source.png";
  const std::filesystem::path target_ = folder_ / L"target.png";
  CImageStream images_;
};

TEST(ImageEncoders, TheFormatIsALowerCaseWordAfterTheLastDot) {
  const std::pair<const char*, ImageFormat> cases[] = {
      {"a.png", Png},       {"a.jpg", Jpeg},    {"a.bmp", Bmp},     {"a.gif", Gif},
      {"a.tiff", Tiff},     {"a.tif", Unknown}, {"a.PNG", Unknown}, {"a.jpeg", Unknown},
      {"png.txt", Unknown}, {"a.png\\b", Png},  {"my gifs", Gif},   {"a.jpgpng", Png},
  };
  for (const auto& [name, format] : cases) EXPECT_EQ(GetImageFormatFromName(name), format) << name;
}

TEST(ImageEncoders, AreFoundByTheirExactType) {
  const win::GdiplusToken gdiplus;
  CLSID clsid{};
  EXPECT_EQ(FindImageEncoder(L"IMAGE/PNG", &clsid), -1);
  EXPECT_EQ(clsid, CLSID{});
  EXPECT_GE(FindImageEncoder(L"image/png", &clsid), 0);
  EXPECT_NE(clsid, CLSID{});
}

TEST(CalcFitRect, CentresThePictureRelativeToTheTargetsCorner) {
  const auto fit = [](int width, int height) {
    const RECT rect = CalcFitRect({7, 9, 107, 109}, width, height, 0);
    return std::array<int, 4>{rect.left, rect.top, rect.right, rect.bottom};
  };
  EXPECT_EQ(fit(200, 100), (std::array{0, 25, 100, 75}));
  EXPECT_EQ(fit(100, 200), (std::array{25, 0, 75, 100}));
  EXPECT_EQ(fit(30, 10), (std::array{0, 33, 100, 66}));
  EXPECT_EQ(fit(0, 0), (std::array{0, 0, 0, 0}));
}

TEST_F(ImageStream, TheEncoderFollowsTheFormatOrElseTheExtensionsInitial) {
  const struct {
    const wchar_t* name;
    ImageFormat format;
    std::string_view magic;
  } cases[] = {
      {L"a.Png", Unknown, kPng},  {L"a.b", Unknown, "BM"},     {L"a.GIF", Unknown, "GIF8"},
      {L"a.tif", Unknown, "II*"}, {L"a.jpeg", Unknown, kJpeg}, {L"a.doc", Unknown, kJpeg},
      {L"png", Unknown, kJpeg},   {L"b.jpg", Png, kPng},       {L"b.png", ImageFormat{9}, kJpeg},
  };
  for (const auto& [name, format, magic] : cases) {
    const auto path = folder_ / name;
    EXPECT_TRUE(images_.FromStream(Open(source_).Get(), path.c_str(), 40, 40, format)) << path;
    EXPECT_TRUE(test::ReadBytes(path).starts_with(magic)) << path;
  }
}

TEST_F(ImageStream, FromStreamKeepsTheProportions) {
  ASSERT_TRUE(images_.FromStream(Open(source_).Get(), target_.c_str(), 100, 100, Unknown));
  const Picture fitted = Picture::OfFile(target_);
  for (const int y : {0, 23, 76, 99}) EXPECT_LT(test::ColourDistance(fitted.At(50, y), 0), 8) << y;
  for (const int y : {26, 50, 73})
    EXPECT_LT(test::ColourDistance(fitted.At(50, y), content_.At(100, 2 * y - 50)), 4) << y;
}

TEST_F(ImageStream, FromFileStretchesToTheVeryEdgesAndCopiesToAStream) {
  ComPtr<IStream> copy;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &copy), S_OK);
  ASSERT_TRUE(images_.FromFile(source_.c_str(), target_.c_str(), 50, 300, copy.GetAddressOf()));
  const Picture stretched = Picture::OfFile(target_);
  ASSERT_EQ(std::pair(stretched.width, stretched.height), std::pair(50, 300));
  for (const auto& [x, y] : {POINT{0, 0}, {25, 150}, {49, 299}})
    EXPECT_LT(test::ColourDistance(stretched.At(x, y), content_.At(4 * x, y / 3)), 5) << x << ", " << y;

  std::string copied = test::ReadBytes(target_);
  std::ranges::fill(copied, '\0');
  IStream_Reset(copy.Get());
  EXPECT_EQ(IStream_Read(copy.Get(), copied.data(), static_cast<ULONG>(copied.size())), S_OK);
  EXPECT_EQ(copied, test::ReadBytes(target_));
}

TEST_F(ImageStream, FromResourceReadsAPictureOfTheExecutable) {
  const Picture original = Picture::OfFile(test::SourcePath("server/images/screen_capture.bmp"));
  ASSERT_TRUE(images_.FromResource(1, L"PICTURE", target_.c_str(), original.width, original.height, Png));
  EXPECT_LT(Picture::OfFile(target_).DistanceTo(original), 2);
}

TEST_F(ImageStream, ReportsWhatItCannotReadOrWrite) {
  const auto nowhere = folder_ / L"missing\\a.png";
  EXPECT_FALSE(images_.FromResource(2, L"PICTURE", target_.c_str(), 9, 9, Png));
  EXPECT_FALSE(images_.FromStream(Open(nowhere).Get(), target_.c_str(), 9, 9, Png));
  EXPECT_FALSE(images_.FromFile(nowhere.c_str(), target_.c_str(), 9, 9, nullptr));
  EXPECT_FALSE(images_.FromFile(source_.c_str(), target_.c_str(), 9, 0, nullptr));
  EXPECT_FALSE(images_.FromFile(source_.c_str(), nowhere.c_str(), 9, 9, nullptr));
  EXPECT_FALSE(std::filesystem::exists(target_));
}

}  // namespace
