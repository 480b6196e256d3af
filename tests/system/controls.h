// The three controls as their documentation gives them, written out so that the tests do not ask the DLL.
#pragma once

#include <string>

#include "tests/support/server.h"

struct ControlFacts {
  std::wstring name;
  std::wstring clsidText;
  int toolboxBitmap;
  const CLSID& clsid;
  const IID& dual;
  const IID& events;
};

inline const ControlFacts kControls[] = {
    {L"ScreenCapture", L"{05B7C812-0B49-4626-AF71-8082013509A7}", 102, CLSID_ScreenCapture, IID_IScreenCapture,
     DIID__IScreenCaptureEvents},
    {L"UploadItem", L"{DA7AED60-66E2-411B-8B76-0671B0E72C23}", 104, CLSID_UploadItem, IID_IUploadItem,
     DIID__IUploadItemEvents},
    {L"UploadManager", L"{86EDE142-7BC9-48F2-91E4-E3FE9F598484}", 106, CLSID_UploadManager, IID_IUploadManager,
     DIID__IUploadManagerEvents},
};

inline const std::wstring kLibraryId = L"{060C93BC-6783-4282-9339-65A31BF3FA9C}";
