#pragma once

#include <windows.h>

#include <tinyxml.h>

#include <string>
#include <string_view>
#include <vector>

namespace ZarnUI {

// Parses the bytes up to the first NUL, with all line ends as LF. After an error the document keeps what was built.
bool LoadFromMemory(TiXmlDocument& document, const char* bytes, size_t size, TiXmlEncoding encoding);

// "RGB(r,g,b)", with any four characters in front and any one behind. Missing components are 0.
COLORREF ParseRgb(std::wstring_view text);

// A handle on an element of a document that someone else owns, or on none. The document is UTF-8, the handle UTF-16.
class CXMLAttribute {
 public:
  CXMLAttribute() = default;
  explicit CXMLAttribute(TiXmlElement* element) noexcept : element_{element} {}

  virtual void SetBool(const wchar_t* name, bool value) { SetString(name, value ? L"true" : L"false"); }
  virtual void SetUInt(const wchar_t* name, unsigned value) { SetString(name, std::to_wstring(value)); }
  virtual void SetInt(const wchar_t* name, int value) { SetString(name, std::to_wstring(value)); }
  virtual void SetLong(const wchar_t* name, long value) { SetString(name, std::to_wstring(value)); }
  virtual void SetString(const wchar_t* name, const std::wstring& value);
  CXMLAttribute AppendChild(const std::wstring& tag);

  void SetNode(TiXmlElement* element) noexcept { element_ = element; }
  TiXmlElement* GetNode() const noexcept { return element_; }
  std::wstring GetTagName() const;

  // Of any kind: text and comments count.
  bool NoChildren() const noexcept { return !element_ || element_->NoChildren(); }
  // Elements only. Without one, the result is false and `out` stays as it is; `out` may be this handle.
  bool FirstChild(CXMLAttribute& out) const noexcept;
  bool NextSibling(CXMLAttribute& out) const noexcept;
  std::vector<CXMLAttribute> Children() const;

  // A handle on no element gives the empty text, not the default.
  std::wstring GetString(const wchar_t* name, const wchar_t* absent = L"") const;
  int GetInt(const wchar_t* name, int absent = 0) const;
  // For what SetUInt writes, which is a negative number too. GetInt would stop at the largest int.
  int GetUInt(const wchar_t* name, int absent = 0) const;
  // Only "true" is true.
  bool GetBool(const wchar_t* name, bool absent = false) const;
  COLORREF GetColor(const wchar_t* name, COLORREF absent = 0) const;
  // "left,top,right,bottom"
  RECT GetRect(const wchar_t* name, int left = 0, int top = 0, int right = 0, int bottom = 0) const;

 private:
  const char* Find(const wchar_t* name) const;
  bool PointAt(TiXmlElement* element) noexcept;

  TiXmlElement* element_ = nullptr;
};

}  // namespace ZarnUI
