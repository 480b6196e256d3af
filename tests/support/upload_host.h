// The upload controls of the registered DLL, driven as a host drives them.
#pragma once

#include <ocidl.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "tests/support/server.h"

namespace test {

// Hears a manager's events. Like many real sinks it does not live by its count, so it fails the test if it is still
// held when it is destroyed, or if it is ever touched from another thread than its own.
class EndUploadSink final : public _IUploadManagerEvents {
 public:
  ~EndUploadSink() { EXPECT_EQ(references_, 0u) << "The sink is still held."; }

  STDMETHODIMP QueryInterface(REFIID iid, void** face) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*, UINT*) override;

  // Pumps until so many uploads have ended in all.
  [[nodiscard]] bool Await(size_t count) const;

  std::vector<LONG> ended;
  std::function<void(LONG objId)> onEnd;
  HRESULT answer = S_OK;

 private:
  const DWORD thread_ = GetCurrentThreadId();
  ULONG references_ = 0;
};

struct Item {
  HRESULT Start(std::wstring_view host, const std::filesystem::path& file, std::wstring_view uri = L"/upload") const;

  LONG Id() const { return Get(&IUploadItem::get_ObjID); }
  LONG CurrentSize() const { return Get(&IUploadItem::get_CurrentSize); }
  LONG ContentLength() const { return Get(&IUploadItem::get_ContentLength); }
  // None for a null BSTR.
  std::optional<std::wstring> Response() const { return Get(&IUploadItem::get_HttpReault); }
  // What follows the response's head.
  std::wstring ResponseBody() const;

  LONG Get(HRESULT (STDMETHODCALLTYPE IUploadItem::*getter)(LONG*)) const;
  std::optional<std::wstring> Get(HRESULT (STDMETHODCALLTYPE IUploadItem::*getter)(BSTR*)) const;

  ComPtr<IUploadItem> control;
};

// A new manager with a sink connected to it.
struct UploadHost {
  UploadHost();

  Item NewItem() const;
  ComPtr<IConnectionPoint> Point() const;
  DWORD Advise(EndUploadSink& other) const;

  EndUploadSink sink;
  ComPtr<IUploadManager> manager;
  DWORD cookie;
};

com::Bstr MakeBstr(std::wstring_view text);

// Makes a call that shows an item's open dialog, and has `user` act once on the real dialog, from inside its loop.
void AnswerOpenDialog(const std::function<void()>& call, std::function<void(HWND)> user);

// The servers of scripts/with-web-servers, under which the program must run.
std::wstring WerkzeugAddress();
std::wstring HttpServerAddress();
std::wstring NginxAddress();
// The body with which Werkzeug or the HTTP server answers when the file has reached it intact.
std::wstring Receipt(const std::filesystem::path& file, std::wstring_view type = L"application/octet-stream");

}  // namespace test
