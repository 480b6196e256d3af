#pragma once

#include <windows.h>

#include <objidl.h>

#include "capture/image/image_encoders.h"

// Where a picture of the source's size is drawn to fill the target's size, centred and in proportion. The result is
// relative to the target's corner, and the flag has no effect.
RECT CalcFitRect(RECT target, int sourceWidth, int sourceHeight, int flag);

// Writes a picture to a file at a new size. Each operation tells whether the file was written. Where the format is
// Unknown or not given, the first letter of the destination's extension chooses it.
class IImageStream {
 public:
  virtual ~IImageStream() = default;

  // These two keep the picture's proportions, and centre it on a faint ground.
  virtual bool FromStream(IStream* source, const wchar_t* destination, int width, int height, ImageFormat format) = 0;
  virtual bool FromResource(UINT id, const wchar_t* type, const wchar_t* destination, int width, int height,
                            ImageFormat format) = 0;
  // Stretches the picture. `alsoTo`, if given, points to a stream that gets a copy of the file's content.
  virtual bool FromFile(const wchar_t* source, const wchar_t* destination, int width, int height, IStream** alsoTo) = 0;
};

// IImageStream over GDI+.
class CImageStream : public IImageStream {
 public:
  bool FromStream(IStream* source, const wchar_t* destination, int width, int height, ImageFormat format) override;
  bool FromResource(UINT id, const wchar_t* type, const wchar_t* destination, int width, int height,
                    ImageFormat format) override;
  bool FromFile(const wchar_t* source, const wchar_t* destination, int width, int height, IStream** alsoTo) override;

  // A stream over a copy of a resource of the process's executable, not of this module.
  static bool LoadResourceStream(UINT id, const wchar_t* type, IStream** stream);
};
