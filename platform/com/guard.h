#pragma once

#include <windows.h>

#include <new>
#include <type_traits>

namespace com {

// A failed HRESULT on its way to the nearest Guard.
struct Error {
  HRESULT result;
};

inline void Check(HRESULT result) {
  if (FAILED(result)) throw Error{result};
}

// The border that no exception crosses: COM methods, window procedures and thread bodies run inside it. The body
// returns an HRESULT, or nothing for S_OK.
template <class Body>
HRESULT Guard(Body&& body) noexcept {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
      body();
      return S_OK;
    } else {
      return body();
    }
  } catch (const Error& error) {
    return error.result;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace com
