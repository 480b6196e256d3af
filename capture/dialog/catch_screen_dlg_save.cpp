#include <windows.h>

#include <shlobj.h>
#include <shlwapi.h>

#include <gdiplus.h>

#include "capture/dialog/catch_screen_dlg.h"
#include "capture/image/image_stream.h"
#include "capture/rectangles.h"
#include "framework/util/path.h"
#include "framework/util/text.h"
#include "platform/win/gdiplus_token.h"

namespace {

// The extension of generated names and of thumbnails.
constexpr wchar_t g_bstrImageExt[] = L".jpg";

constexpr wchar_t kDefaultFolder[] = L"zarn\\zarnIM\\tmp\\send";  // Below the user's application data.
constexpr size_t kGeneratedNameLength = 16;

constexpr wchar_t kThumbnailSuffix[] = L"-skeletonize";
constexpr LONG kThumbnailSide = 128;

constexpr Gdiplus::ARGB kSavedStrokeColor = 0xFFFF0000;
constexpr float kSavedStrokeWidth = 4.0f;

// A clipboard that cannot be opened stays as it is.
void PutOnClipboard(HWND owner, win::Bitmap bitmap) {
  if (!bitmap || !OpenClipboard(owner)) return;
  if (EmptyClipboard() && SetClipboardData(CF_BITMAP, bitmap)) bitmap.Detach();
  CloseClipboard();
}

}  // namespace

RECT CCatchScreenDlg::ClipToScreen(const RECT& area) const noexcept {
  const RECT upright = Normalised(area);
  const RECT whole{0, 0, screenSize_.cx, screenSize_.cy};
  RECT visible{};
  IntersectRect(&visible, &upright, &whole);
  return visible;
}

POINT CCatchScreenDlg::GetCropOrigin() const {
  const RECT cropped = ClipToScreen(tracker_.GetOuterRect());
  return {cropped.left, cropped.top};
}

win::Bitmap CCatchScreenDlg::CropBitmap(HBITMAP source, const RECT& area) const {
  const RECT cut = ClipToScreen(area);
  if (!source || IsRectEmpty(&cut)) return {};
  const win::WindowDC window{Window()};
  win::Bitmap crop{CreateCompatibleBitmap(window, RectWidth(cut), RectHeight(cut))};
  const bool copied = BitBlt(win::BitmapDC{window, crop}, 0, 0, RectWidth(cut), RectHeight(cut),
                             win::BitmapDC{window, source}, cut.left, cut.top, SRCCOPY);
  return copied ? std::move(crop) : win::Bitmap{};
}

win::Bitmap CCatchScreenDlg::CropSelection() const { return CropBitmap(clearCopy_, tracker_.GetOuterRect()); }

bool CCatchScreenDlg::MakeAnnotatedBitmap(HBITMAP crop, win::Bitmap* out) const {
  BITMAP shape{};
  if (!out || !GetObjectW(crop, sizeof shape, &shape)) return false;
  DrawStrokes(win::BitmapDC{nullptr, crop}, GetCropOrigin());
  *out = CropBitmap(crop, {0, 0, shape.bmWidth, shape.bmHeight});
  return *out != nullptr;
}

void CCatchScreenDlg::CopyToClipboard() const {
  win::Bitmap annotated;
  if (MakeAnnotatedBitmap(CropSelection(), &annotated)) PutOnClipboard(Window(), std::move(annotated));
}

bool CCatchScreenDlg::SaveToFile(HBITMAP crop, const std::wstring& path, bool thumbnail) {
  const win::GdiplusToken gdiplus;
  if (!crop || !gdiplus) return false;
  Gdiplus::Bitmap picture{crop, HPALETTE{}};
  {
    const POINT origin = GetCropOrigin();
    Gdiplus::Graphics graphics{&picture};
    Gdiplus::Pen pen{Gdiplus::Color{kSavedStrokeColor}, kSavedStrokeWidth};
    // As on the screen. A slow stroke is made of segments shorter than it is wide, and flat ends would fray it.
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapFlat);
    for (const Stroke& stroke : strokes_) {
      for (const StrokeSegment& segment : stroke)
        graphics.DrawLine(&pen, INT{segment.x - origin.x}, INT{segment.y - origin.y}, INT{segment.previousX - origin.x},
                          INT{segment.previousY - origin.y});
    }
  }

  CLSID encoder{};
  GetEncoderByFormat(GetImageFormatFromName(WideToUtf8(path.c_str())), &encoder);
  if (picture.Save(path.c_str(), &encoder, nullptr) != Gdiplus::Ok) return false;
  return !thumbnail ||
         SaveThumbnail(path, {static_cast<LONG>(picture.GetWidth()), static_cast<LONG>(picture.GetHeight())});
}

bool CCatchScreenDlg::SaveThumbnail(const std::wstring& path, SIZE picture) {
  const LONG longer = std::max(picture.cx, picture.cy);
  thumbnailReduced_ = longer > kThumbnailSide;
  const auto reduce = [&](LONG side) {
    return thumbnailReduced_ ? std::max(side * kThumbnailSide / longer, 1L) : side;
  };

  const size_t dot = path.rfind(L'.');
  if (dot == path.npos) return false;
  const std::wstring thumbnail = path.substr(0, dot) + kThumbnailSuffix + g_bstrImageExt;
  return CImageStream{}.FromFile(path.c_str(), thumbnail.c_str(), reduce(picture.cx), reduce(picture.cy), nullptr);
}

void CCatchScreenDlg::SaveAs(const std::wstring& path) {
  if (!path.empty() && SaveToFile(CropSelection(), path, false)) savedPath_ = path;
}

void CCatchScreenDlg::SaveAndCopy(std::wstring path) {
  if (path.empty()) path = MakeUniquePath(savedPath_.value_or(L""));
  PutOnClipboard(Window(), CropSelection());
  savedPath_.reset();
  if (!path.empty() && SaveToFile(CropSelection(), path, true)) savedPath_ = std::move(path);
}

std::wstring CCatchScreenDlg::MakeUniquePath(std::wstring folder) {
  if (folder.empty()) {
    folder = GetFolderPath(CSIDL_APPDATA);
    // A relative path would put the picture wherever the host happens to be.
    if (folder.empty() || !AppendPath(folder, kDefaultFolder)) return {};
  }
  if (!PathFileExistsW(folder.c_str())) MakeDirs(folder, false);

  std::wstring path;
  do {
    const std::string name = MakeRandomString(kGeneratedNameLength, kRandomDigits | kRandomLowerCase);
    path = folder;
    if (!AppendPath(path, AnsiToWString(name.c_str()) + g_bstrImageExt)) return {};
  } while (PathFileExistsW(path.c_str()));
  return path;
}
