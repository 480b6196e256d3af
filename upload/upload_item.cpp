// The item as the host sees it: its properties and its two ways to start.
#include "upload/upload_item.h"

#include <array>

#include "framework/stream/sock_stream.h"
#include "framework/stream/stream_decorator.h"
#include "interface/resource_ids.h"
#include "platform/win/file_dialog.h"
#include "upload/wire_text.h"

namespace {

constexpr int kStreamKind = 1;
constexpr int kConnectTimeoutMs = 10'000;

// The path chosen last, with which the next dialog starts. Items in several apartments share it.
std::array<wchar_t, 256> g_chosenFile;
win::SlimLock g_chosenFileLock;

// None if the user cancels, and empty if the dialog fails.
std::optional<std::wstring> AskForFile() {
  auto file = [] {
    const std::scoped_lock guard{g_chosenFileLock};
    return g_chosenFile;
  }();
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = file.size();
  dialog.lpstrTitle = L"请选择要上传的文件";
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  if (!win::RunFileDialog(win::FileDialog::Open, dialog))
    return CommDlgExtendedError() != 0 ? std::optional{std::wstring{}} : std::nullopt;

  const std::scoped_lock guard{g_chosenFileLock};
  g_chosenFile = file;
  return file.data();
}

bool HasControlCharacter(std::wstring_view text) {
  return std::ranges::any_of(text, [](wchar_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); });
}

}  // namespace

HRESULT CUploadItem::UpdateRegistry(const com::Registrar& registrar, bool install) {
  return RunScript(registrar, IDR_UPLOAD_ITEM, install);
}

HRESULT CUploadItem::OnDraw(const com::DrawInfo& info) { return DrawPlaceholder(info, L"ATL 8.0 : UploadItem"); }

void CUploadItem::SetOwner(CUploadManager* owner, LONG objId) noexcept {
  objId_ = objId;
  owner_ = owner;
}

STDMETHODIMP CUploadItem::get_FilePath(BSTR* path) { return path ? com::CopyOut(std::wstring{}, path) : S_OK; }

STDMETHODIMP CUploadItem::put_ReqURI(BSTR uri) {
  return com::Guard([&] { requestUri_ = com::View(uri); });
}

STDMETHODIMP CUploadItem::get_HttpReault(BSTR* response) {
  return com::Guard([&] { return com::CopyOut(progress_->GetResponse(), response); });
}

STDMETHODIMP CUploadItem::Start(BSTR host, BSTR requestUri) {
  // The dialog runs a message loop, in which the host may release the item or give it another target.
  const ComPtr<IUploadItem> self = this;
  return com::Guard([&] {
    StoreTarget(host, requestUri);
    const std::optional<std::wstring> path = AskForFile();
    if (!path) return S_OK;
    StoreTarget(host, requestUri);
    return BeginUpload(*path);
  });
}

STDMETHODIMP CUploadItem::StartWithoutDialog(BSTR host, BSTR path, BSTR requestUri) {
  const ComPtr<IUploadItem> self = this;  // After a blocking connect, EndUpload can fire within this call.
  return com::Guard([&] {
    StoreTarget(host, requestUri);
    return BeginUpload(path ? path : L"");
  });
}

// Throws the error of a start that cannot be made.
void CUploadItem::StoreTarget(BSTR host, BSTR requestUri) {
  if (!owner_) throw com::Error{E_UNEXPECTED};
  // Both go into the request head as they are, where a line break would add headers or a second request.
  if (HasControlCharacter(com::View(host)) || HasControlCharacter(com::View(requestUri)))
    throw com::Error{E_INVALIDARG};
  host_ = com::View(host);
  requestUri_ = com::View(requestUri);
}

// Once the connection is begun, the reactor keeps the stream, and the stream its handler.
HRESULT CUploadItem::BeginUpload(const std::wstring& path) {
  const auto stream = MakeRef<CIOCPSockStream>(kStreamKind);
  const auto handle = MakeStreamHandler<CDataHandler>(stream.Get());
  if (!PrepareUpload(path, *handle.handler)) return S_FALSE;
  return ConnectToAddress(stream, UnicodeToAnsi(host_), &GetEngine().GetReactor(), kConnectTimeoutMs) ? S_OK : S_FALSE;
}
