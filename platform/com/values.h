// Owners of COM's values, and the ways in which they cross an interface.
#pragma once

#include <ole2.h>
#include <wrl/client.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/win/handle.h"

using Microsoft::WRL::ComPtr;

namespace com {

using Bstr = win::Unique<BSTR, SysFreeString>;

// A VARIANT that starts empty and is cleared at the end.
struct Variant : VARIANT {
  Variant() noexcept { VariantInit(this); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(this); }
};

// The whole text of a BSTR, embedded NULs included. A null BSTR is the empty text.
inline std::wstring_view View(BSTR text) noexcept { return {text ? text : L"", SysStringLen(text)}; }

// Null if the object is null or lacks the interface.
template <class Interface>
ComPtr<Interface> Query(IUnknown* object) noexcept {
  ComPtr<Interface> result;
  if (object) object->QueryInterface(__uuidof(Interface), reinterpret_cast<void**>(result.GetAddressOf()));
  return result;
}

// The CopyOut family fills an [out] parameter with what the caller then owns, or returns E_POINTER.

template <class Value>
HRESULT CopyOut(const std::type_identity_t<Value>& value, Value* out) noexcept {
  if (!out) return E_POINTER;
  *out = value;
  if constexpr (std::is_convertible_v<Value, IUnknown*>) {
    if (value) value->AddRef();
  }
  return S_OK;
}

inline HRESULT CopyOut(const std::wstring& text, BSTR* out) noexcept {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// No text at all is a null BSTR.
inline HRESULT CopyOut(const std::optional<std::wstring>& text, BSTR* out) noexcept {
  return text ? CopyOut(*text, out) : CopyOut<BSTR>(nullptr, out);
}

}  // namespace com
