#pragma once

#include <windows.h>

#include <objidl.h>
#include <wrl/client.h>

#include <string>

#include "platform/win/image.h"

namespace ZarnUI {

// A named picture of a skin.
class CUIBitmap {
 public:
  virtual ~CUIBitmap() = default;

  virtual bool IsNull() const = 0;
  virtual void Reserved() = 0;
  // These two premultiply what is called "*.png". A stream's pixels are taken as they are.
  virtual bool LoadFromFile(const wchar_t* path) = 0;
  virtual bool LoadFromResource(HINSTANCE module, const wchar_t* resource) = 0;
  virtual bool LoadFromStream(IStream* stream) = 0;
  // Makes a new stream, with a PNG if `file` says so and otherwise a BMP.
  virtual bool SaveToStream(Microsoft::WRL::ComPtr<IStream>& stream) = 0;
  virtual void Destroy() = 0;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  // Unscaled: both rectangles are cut to the smaller size. An opaque, `transparent` draw leaves out the colour key.
  virtual bool Draw(HDC dc, RECT* dest, RECT* source, bool transparent, BYTE alpha) = 0;
  // In whole tiles, so the last ones may pass the destination's right and bottom edges.
  virtual bool DrawTiled(HDC dc, RECT* dest, RECT* source, bool transparent, BYTE alpha) = 0;
  virtual bool DrawStretched(HDC dc, RECT* dest, RECT* source, bool transparent, BYTE alpha) = 0;
  virtual HBITMAP GetBitmap() const = 0;

  std::wstring name;  // By which layers ask for it, and that of its package entry.
  std::wstring file;
};

}  // namespace ZarnUI

// The skin picture that GDI+ decodes and GDI draws.
class CImage_UI final : public ZarnUI::CUIBitmap {
 public:
  bool IsNull() const override { return image_.IsNull(); }
  void Reserved() override {}
  bool LoadFromFile(const wchar_t* path) override;
  bool LoadFromResource(HINSTANCE module, const wchar_t* resource) override;
  bool LoadFromStream(IStream* stream) override { return image_.Load(stream); }
  bool SaveToStream(Microsoft::WRL::ComPtr<IStream>& stream) override;
  void Destroy() override { image_.Destroy(); }
  int GetWidth() const override { return image_.Width(); }
  int GetHeight() const override { return image_.Height(); }
  bool Draw(HDC dc, RECT* dest, RECT* source, bool transparent, BYTE alpha) override;
  bool DrawTiled(HDC dc, RECT* dest, RECT* source, bool transparent, BYTE alpha) override;
  bool DrawStretched(HDC dc, RECT* dest, RECT* source, bool transparent, BYTE alpha) override;
  HBITMAP GetBitmap() const override { return image_.Handle(); }

  bool canadjust = false;
  COLORREF transparentColor = 0;

 private:
  bool CanDraw(const RECT* dest, const RECT* source) const noexcept;

  win::Image image_;
};
