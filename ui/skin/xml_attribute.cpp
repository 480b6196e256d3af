#include "ui/skin/xml_attribute.h"

#include <array>
#include <cwchar>
#include <memory>

#include "framework/util/text.h"

namespace ZarnUI {
namespace {

// Decimal numbers with any one character between them.
template <size_t N>
std::array<long, N> ParseNumbers(const std::wstring& text) noexcept {
  std::array<long, N> numbers{};
  const wchar_t* next = text.c_str();
  for (long& number : numbers) {
    wchar_t* end = nullptr;
    number = std::wcstol(next, &end, 10);
    next = *end ? end + 1 : end;
  }
  return numbers;
}

}  // namespace

bool LoadFromMemory(TiXmlDocument& document, const char* bytes, size_t size, TiXmlEncoding encoding) {
  std::string text;
  text.reserve(size);
  for (size_t i = 0; i < size && bytes[i]; ++i) {
    if (bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r') continue;
    text += bytes[i] == '\r' ? '\n' : bytes[i];
  }
  // TinyXML steps over a whole UTF-8 sequence unseen, so one that is cut short must not be the end of the buffer.
  text.append(4, '\0');
  document.Parse(text.c_str(), nullptr, encoding);
  return !document.Error();
}

COLORREF ParseRgb(std::wstring_view text) {
  constexpr size_t kPrefix = 4;
  constexpr size_t kWrapping = kPrefix + 1;
  if (text.size() > kWrapping) text = text.substr(kPrefix, text.size() - kWrapping);
  const auto [red, green, blue] = ParseNumbers<3>(std::wstring{text});
  return RGB(red, green, blue);
}

void CXMLAttribute::SetString(const wchar_t* name, const std::wstring& value) {
  if (element_) element_->SetAttribute(WideToUtf8(name), WideToUtf8(value.c_str()));
}

CXMLAttribute CXMLAttribute::AppendChild(const std::wstring& tag) {
  if (!element_) return {};
  auto child = std::make_unique<TiXmlElement>(WideToUtf8(tag.c_str()));
  return CXMLAttribute{element_->LinkEndChild(child.release())->ToElement()};
}

std::wstring CXMLAttribute::GetTagName() const { return Utf8ToWString(element_ ? element_->Value() : nullptr); }

bool CXMLAttribute::PointAt(TiXmlElement* element) noexcept {
  if (element) element_ = element;
  return element != nullptr;
}

bool CXMLAttribute::FirstChild(CXMLAttribute& out) const noexcept {
  return element_ && out.PointAt(element_->FirstChildElement());
}

bool CXMLAttribute::NextSibling(CXMLAttribute& out) const noexcept {
  return element_ && out.PointAt(element_->NextSiblingElement());
}

std::vector<CXMLAttribute> CXMLAttribute::Children() const {
  std::vector<CXMLAttribute> children;
  CXMLAttribute child;
  for (bool found = FirstChild(child); found; found = child.NextSibling(child)) children.push_back(child);
  return children;
}

const char* CXMLAttribute::Find(const wchar_t* name) const {
  return element_ ? element_->Attribute(WideToUtf8(name).c_str()) : nullptr;
}

std::wstring CXMLAttribute::GetString(const wchar_t* name, const wchar_t* absent) const {
  const char* const value = Find(name);
  return value || !element_ ? Utf8ToWString(value) : absent;
}

int CXMLAttribute::GetInt(const wchar_t* name, int absent) const {
  const char* const value = Find(name);
  return value ? ParseNumbers<1>(Utf8ToWString(value))[0] : absent;
}

int CXMLAttribute::GetUInt(const wchar_t* name, int absent) const {
  const char* const value = Find(name);
  return value ? static_cast<int>(std::wcstoul(Utf8ToWString(value).c_str(), nullptr, 10)) : absent;
}

bool CXMLAttribute::GetBool(const wchar_t* name, bool absent) const {
  const char* const value = Find(name);
  return value ? std::string_view{value} == "true" : absent;
}

COLORREF CXMLAttribute::GetColor(const wchar_t* name, COLORREF absent) const {
  const char* const value = Find(name);
  return value ? ParseRgb(Utf8ToWString(value)) : absent;
}

RECT CXMLAttribute::GetRect(const wchar_t* name, int left, int top, int right, int bottom) const {
  const char* const value = Find(name);
  if (!value) return {left, top, right, bottom};
  const auto sides = ParseNumbers<4>(Utf8ToWString(value));
  return {sides[0], sides[1], sides[2], sides[3]};
}

}  // namespace ZarnUI
