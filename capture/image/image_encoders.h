// The choice of a GDI+ encoder. GDI+ must be running. An encoder that is not installed leaves the CLSID as it was.
#pragma once

#include <windows.h>

#include <string>

// Unknown, like any number not listed, is written as JPEG.
enum class ImageFormat { Unknown, Jpeg, Png, Bmp, Gif, Tiff };

// The index among the installed encoders of the one for exactly this MIME type, or -1.
int FindImageEncoder(const wchar_t* mimeType, CLSID* clsid);
void GetEncoderByFormat(ImageFormat format, CLSID* clsid);

// By a lower-case word, such as "png", anywhere after the name's last dot, or anywhere in a name without one.
ImageFormat GetImageFormatFromName(const std::string& name);
// By the first letter of the file's extension, in either case.
ImageFormat GetImageFormatFromInitial(const wchar_t* path);
