// A small host: lets the user capture a piece of the screen, and uploads the picture.
//
// usage: capture_and_upload HOST:PORT /request/uri
#include <ocidl.h>
#include <ole2.h>
#include <wrl/client.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "interface/zarn_file_control.h"  // Generated from the IDL; with Visual C++, #import the DLL.

namespace {

using Microsoft::WRL::ComPtr;
using Bstr = std::unique_ptr<OLECHAR, decltype(&SysFreeString)>;

Bstr Own(BSTR text) { return {text, SysFreeString}; }

std::string Utf8(const Bstr& text) {
  const int length = SysStringLen(text.get());
  std::string utf8(3 * length, '\0');
  utf8.resize(WideCharToMultiByte(CP_UTF8, 0, text.get(), length, utf8.data(), 3 * length, nullptr, nullptr));
  return utf8;
}

// S_FALSE counts as a failure too: it is how an item says that it started nothing.
void Require(HRESULT result, const char* step) {
  if (result == S_OK) return;
  fprintf(stderr, "Could not %s (0x%08lX).\n", step, result);
  exit(EXIT_FAILURE);
}

// Hears EndUpload, on this thread, while it pumps messages. It lives on the stack and so counts no references.
struct UploadEvents final : _IUploadManagerEvents {
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*, UINT*) override {
    constexpr DISPID kEndUpload = 2;
    if (id == kEndUpload) finishedItem = arguments->rgvarg[0].lVal;
    return S_OK;
  }

  STDMETHODIMP QueryInterface(REFIID iid, void** face) override {
    *face = iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID__IUploadManagerEvents ? this : nullptr;
    return *face ? S_OK : E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 1; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

  LONG finishedItem = 0;
};

// The path of the saved picture; null if the user ended the capture without saving.
Bstr Capture() {
  ComPtr<IScreenCapture> capture;
  Require(CoCreateInstance(CLSID_ScreenCapture, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&capture)),
          "create ScreenCapture; is the DLL registered?");
  LONG result = 0;
  Require(capture->DoScreenCapture(nullptr, &result), "capture the screen");

  constexpr LONG kSavedAs = 1, kFinished = 3;
  if (result != kSavedAs && result != kFinished) return Own(nullptr);
  BSTR path = nullptr;
  Require(capture->getTargetPath(&path), "get the picture's path");
  Require(path ? S_OK : E_FAIL, "save the picture");
  return Own(path);
}

// A connection that fails fires no event, so a host decides for itself how long to wait without progress.
void WaitForEnd(IUploadItem& item, const UploadEvents& events) {
  constexpr ULONGLONG kPatienceMs = 30'000;
  LONG id = 0, total = 0, shown = -1;
  item.get_ObjID(&id);
  item.get_ContentLength(&total);
  for (ULONGLONG lastProgress = GetTickCount64(); events.finishedItem != id;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);

    LONG sent = 0;
    item.get_CurrentSize(&sent);
    if (sent != shown) {
      // CurrentSize also counts the request's head, so it ends a little above ContentLength.
      printf("Uploading: %3d%% of %ld bytes\n", MulDiv(std::min(sent, total), 100, total), total);
      shown = sent;
      lastProgress = GetTickCount64();
    }
    Require(GetTickCount64() - lastProgress < kPatienceMs ? S_OK : HRESULT_FROM_WIN32(ERROR_TIMEOUT),
            "get an answer from the server");
  }
}

// The server's whole response.
Bstr Upload(const Bstr& host, const Bstr& path, const Bstr& uri) {
  UploadEvents events;
  ComPtr<IUploadManager> manager;
  Require(CoCreateInstance(CLSID_UploadManager, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&manager)),
          "create UploadManager");
  ComPtr<IConnectionPointContainer> container;
  ComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
  Require(manager.As(&container), "find the manager's events");
  Require(container->FindConnectionPoint(DIID__IUploadManagerEvents, &point), "find the manager's events");
  Require(point->Advise(&events, &cookie), "connect to the manager's events");

  ComPtr<IUnknown> created;
  ComPtr<IUploadItem> item;
  Require(manager->Upload(&created), "create an UploadItem");
  Require(created.As(&item), "use the UploadItem");
  Require(item->StartWithoutDialog(host.get(), path.get(), uri.get()), "start the upload");
  WaitForEnd(*item.Get(), events);
  point->Unadvise(cookie);

  BSTR response = nullptr;
  Require(item->get_HttpReault(&response), "read the response");
  return Own(response);
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
  if (count != 3) {
    fputs("usage: capture_and_upload HOST:PORT /request/uri\n", stderr);
    return EXIT_FAILURE;
  }
  setvbuf(stdout, nullptr, _IONBF, 0);
  Require(OleInitialize(nullptr), "enter a single-threaded apartment");
  if (const Bstr path = Capture()) {
    printf("Saved: %s\n", Utf8(path).c_str());
    const Bstr response = Upload(Own(SysAllocString(arguments[1])), path, Own(SysAllocString(arguments[2])));
    printf("EndUpload. The server said:\n%s\n", Utf8(response).c_str());
  } else {
    puts("The capture ended without saving.");
  }
  OleUninitialize();
  return EXIT_SUCCESS;
}
