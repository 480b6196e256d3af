/*
 * Makes skin packages as byte strings, so that tests need no files. SkinPackage writes the XML
 * document around the given templates, adds it behind the images and passes the list to Package,
 * which lays out the binary form. Png supplies image data by encoding generated pixels through
 * GDI+ into a memory stream.
 */
#include "tests/ui/support/skin_builder.h"

#include <objbase.h>

#include <gdiplus.h>

#include "platform/com/values.h"
#include "platform/win/gdiplus_token.h"

namespace test {
namespace {

constexpr CLSID kPngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// A fragment, not a document: SkinPackage puts it inside "zarnres", behind the images.
constexpr char kCommonResources[] = R"xml(
  <zarnfont>
    <zarnfont id="font" fontface="Tahoma" fontsize="16"/>
    <zarnfont id="big" fontface="Tahoma" fontsize="32" bold="true"/>
  </zarnfont>
  <zarncolor>
    <color id="black" value="RGB(0,0,0)"/>
    <color id="white" value="RGB(255,255,255)"/>
    <color id="red" value="RGB(255,0,0)"/>
    <color id="green" value="RGB(0,255,0)"/>
    <color id="blue" value="RGB(0,0,255)"/>
    <color id="magenta" value="RGB(255,0,255)"/>
  </zarncolor>)xml";

// Fills up with zero bytes and cuts what is too long. Text of exactly the given size ends up
// without a terminator.
std::string Padded(std::string text, size_t size) {
  text.resize(size);
  return text;
}

// The raw four bytes in the machine's order. The explicit length matters, since most values
// contain zero bytes.
std::string Number(uint32_t value) { return {reinterpret_cast<const char*>(&value), sizeof value}; }

}  // namespace

std::string Png(int width, int height, const std::function<COLORREF(int x, int y)>& colour, BYTE alpha) {
  std::vector<RGBQUAD> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF pixel = colour(x, y);
      // A COLORREF has red in its lowest byte while the bitmap wants blue first, so the channels
      // are taken out one by one.
      pixels.push_back({GetBValue(pixel), GetGValue(pixel), GetRValue(pixel), alpha});
    }
  }
  // Has to outlive the bitmap, so it is declared first.
  const win::GdiplusToken gdiplus;
  ComPtr<IStream> stream;
  CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  // The bitmap works on the pixel buffer without copying it, so the vector must stay unchanged
  // until the save.
  Gdiplus::Bitmap bitmap{width, height, width * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(pixels.data())};
  bitmap.Save(stream.Get(), &kPngEncoder, nullptr);

  STATSTG status{};
  stream->Stat(&status, STATFLAG_NONAME);
  std::string bytes(status.cbSize.LowPart, '\0');
  // Saving leaves the position behind the written data; without the seek the read would not start
  // at the image's first byte.
  stream->Seek({}, STREAM_SEEK_SET, nullptr);
  stream->Read(bytes.data(), status.cbSize.LowPart, nullptr);
  return bytes;
}

std::string Png(int width, int height, COLORREF colour, BYTE alpha) {
  const auto solid = [colour](int, int) { return colour; };
  return Png(width, height, solid, alpha);
}

std::string Package(const Entries& entries) {
  // The header takes 16 + 4 + 4 = 24 bytes. An entry "a" with "data" adds 100 + 4 + 4, which makes
  // 132.
  std::string package = Padded("zarnskin", 16) + Number(0) + Number(1);
  for (const auto& [name, data] : entries) package += Padded(name, 100) + Number(data.size()) + data;
  return package;
}

std::string SkinPackage(std::string_view templates, const Entries& images) {
  std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><zarnskin><zarnres><zarnimage>)";
  // The name goes into the attribute unescaped, so it must not contain a quote or other markup.
  for (const auto& image : images) xml += "<image id='" + image.first + "' transparentcolor='RGB(255,0,255)'/>";
  xml.append("</zarnimage>").append(kCommonResources).append("</zarnres>").append(templates).append("</zarnskin>");
  Entries entries = images;
  entries.emplace_back(kDocumentEntry, xml);
  return Package(entries);
}

std::string WindowTemplate(SIZE size, std::string_view content, std::string_view attributes) {
  std::string xml = "<zarnwnd id='1' bkcolor='white' width='" + std::to_string(size.cx) + "' height='" +
                    std::to_string(size.cy) + "' ";
  // The attributes land inside the opening tag and the content behind it, both as they are.
  return xml.append(attributes).append(">").append(content).append("</zarnwnd>");
}

}  // namespace test
