#pragma once

#include "interface/zarn_file_control.h"
#include "upload/connection_point_mt.h"

class CUploadManager;

// The manager's connection point.
class CProxy_IUploadManagerEvents final
    : public IConnectionPointImplMT<CUploadManager, &DIID__IUploadManagerEvents, _IUploadManagerEvents> {
 public:
  using IConnectionPointImplMT::IConnectionPointImplMT;

  // Returns when the host's thread has run every sink.
  HRESULT Fire_EndUpload(LONG objId) noexcept {
    constexpr DISPID kEndUpload = 2;
    return Fire([&](IDispatch& sink) {
      com::Variant argument, result;
      V_VT(&argument) = VT_I4;
      V_I4(&argument) = objId;
      DISPPARAMS arguments{&argument, nullptr, 1, 0};
      return sink.Invoke(kEndUpload, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &arguments, &result, nullptr,
                         nullptr);
    });
  }
};
