/*
 * Drives the upload controls through COM and listens for their events. UploadHost creates a
 * manager and connects its sink; NewItem hands out items, whose Start begins an upload; the
 * manager then calls the sink's Invoke, which records the ended item's number. Await pumps
 * messages until enough numbers are recorded, after which the item's getters and Receipt serve to
 * check the response.
 */
#include "tests/support/upload_host.h"

#include <array>

#include "tests/support/files.h"
#include "tests/support/wait.h"

namespace test {
namespace {

std::wstring AddressFromEnvironment(const wchar_t* name) {
  const wchar_t* const address = _wgetenv(name);
  EXPECT_TRUE(address) << "Run this program under scripts/with-web-servers.";
  return address ? address : L"";
}

uint32_t Crc32(std::string_view bytes) {
  static constexpr auto kTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < table.size(); ++byte) {
      uint32_t& crc = table[byte] = byte;
      for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return table;
  }();
  uint32_t crc = ~0u;
  // The mask also drops the sign extension of a char above 0x7F: 0xE9 may widen to 0xFFFFFFE9, but
  // still picks entry 0xE9 when crc is 0.
  for (const char byte : bytes) crc = crc >> 8 ^ kTable[(crc ^ byte) & 0xFF];
  return ~crc;
}

}  // namespace

STDMETHODIMP EndUploadSink::QueryInterface(REFIID iid, void** face) {
  *face = nullptr;
  if (iid != IID_IUnknown && iid != IID_IDispatch && iid != DIID__IUploadManagerEvents) return E_NOINTERFACE;
  return com::CopyOut(this, reinterpret_cast<IDispatch**>(face));
}

STDMETHODIMP_(ULONG) EndUploadSink::AddRef() {
  EXPECT_EQ(GetCurrentThreadId(), thread_);
  return ++references_;
}

STDMETHODIMP_(ULONG) EndUploadSink::Release() {
  EXPECT_EQ(GetCurrentThreadId(), thread_);
  return --references_;
}

STDMETHODIMP EndUploadSink::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*,
                                   UINT*) {
  EXPECT_EQ(GetCurrentThreadId(), thread_);
  if (id != 2 || flags != DISPATCH_METHOD || arguments->cArgs != 1 || V_VT(arguments->rgvarg) != VT_I4) {
    ADD_FAILURE() << "Event " << id << " is not a proper EndUpload.";
    return E_INVALIDARG;
  }
  // The number is recorded before the callback runs, so onEnd already finds it in `ended`. The
  // manager then gets whatever result the test has put in `answer`.
  ended.push_back(V_I4(arguments->rgvarg));
  if (onEnd) onEnd(ended.back());
  return answer;
}

// The count is a total since the sink was made. With one event heard, Await(3) waits for the
// second and then the third, each within its own kPatienceMs; with three heard, it returns at
// once.
bool EndUploadSink::Await(size_t count) const {
  // Patience starts anew with each event.
  for (size_t heard = ended.size(); heard < count; heard = ended.size()) {
    if (!WaitUntil([&] { return ended.size() > heard; })) return false;
  }
  return true;
}

HRESULT Item::Start(std::wstring_view host, const std::filesystem::path& file, std::wstring_view uri) const {
  return control->StartWithoutDialog(MakeBstr(host), MakeBstr(file.native()), MakeBstr(uri));
}

std::wstring Item::ResponseBody() const {
  const std::wstring response = Response().value_or(L"");
  const size_t gap = response.find(L"\r\n\r\n");
  // Skips the four characters of the blank line that ends the head. Text without such a line is
  // returned whole.
  return gap == response.npos ? response : response.substr(gap + 4);
}

LONG Item::Get(HRESULT (STDMETHODCALLTYPE IUploadItem::*getter)(LONG*)) const {
  LONG value = -1;
  EXPECT_EQ((control.Get()->*getter)(&value), S_OK);
  return value;
}

std::optional<std::wstring> Item::Get(HRESULT (STDMETHODCALLTYPE IUploadItem::*getter)(BSTR*)) const {
  com::Bstr text;
  EXPECT_EQ((control.Get()->*getter)(text.Put()), S_OK);
  return text ? std::optional{std::wstring{com::View(text)}} : std::nullopt;
}

// The order of the members matters: Advise needs the manager, so `cookie` comes last. On
// destruction the manager's reference goes before the sink, whose destructor expects that nobody
// holds it any more.
UploadHost::UploadHost() : manager{CreateControl<IUploadManager>(CLSID_UploadManager)}, cookie{Advise(sink)} {}

Item UploadHost::NewItem() const {
  ComPtr<IUnknown> item;
  EXPECT_EQ(manager->Upload(&item), S_OK);
  return {com::Query<IUploadItem>(item.Get())};
}

ComPtr<IConnectionPoint> UploadHost::Point() const {
  ComPtr<IConnectionPoint> point;
  EXPECT_EQ(
      com::Query<IConnectionPointContainer>(manager.Get())->FindConnectionPoint(DIID__IUploadManagerEvents, &point),
      S_OK);
  return point;
}

DWORD UploadHost::Advise(EndUploadSink& other) const {
  DWORD advised = 0;
  EXPECT_EQ(Point()->Advise(&other, &advised), S_OK);
  return advised;
}

com::Bstr MakeBstr(std::wstring_view text) {
  // The explicit length means that the view needs no terminating null.
  return com::Bstr{SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))};
}

void AnswerOpenDialog(const std::function<void()>& call, std::function<void(HWND)> user) {
  static std::function<void(HWND)> pending;
  pending = std::move(user);
  // `call` blocks in the dialog's own message loop, which is what dispatches this timer. The
  // callback can capture nothing, so the action waits in a static. It is taken out before it runs,
  // so that later ticks, even those during the action, do not repeat it.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) CALLBACK {
    const HWND dialog = FindWindowW(nullptr, L"请选择要上传的文件");
    if (pending && IsWindowVisible(dialog)) std::exchange(pending, {})(dialog);
  });
  call();
  KillTimer(nullptr, timer);
  EXPECT_FALSE(pending) << "No dialog came.";
}

std::wstring WerkzeugAddress() { return AddressFromEnvironment(L"ZARN_WERKZEUG"); }

std::wstring HttpServerAddress() { return AddressFromEnvironment(L"ZARN_HTTP_SERVER"); }

std::wstring NginxAddress() { return AddressFromEnvironment(L"ZARN_NGINX"); }

std::wstring Receipt(const std::filesystem::path& file, std::wstring_view type) {
  const std::string bytes = ReadBytes(file);
  // The fields are the path with forward slashes, the type, the size and the checksum in decimal.
  // An empty file's line ends in "|0|0", since its checksum is ~~0.
  return L"filedata|" + file.generic_wstring() + L'|' + std::wstring{type} + L'|' + std::to_wstring(bytes.size()) +
         L'|' + std::to_wstring(Crc32(bytes)) + L'\n';
}

}  // namespace test
