// What a container keeps of the control in its document.
#include "platform/com/control.h"

namespace com {
namespace {

constexpr wchar_t kStreamName[] = L"Contents";
constexpr DWORD kFormatVersion = 0x0800;

struct Record {
  DWORD version;
  SIZEL extent;
};

}  // namespace

STDMETHODIMP Control::InitNew() {
  dirty_ = true;
  return S_OK;
}

STDMETHODIMP Control::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  Record record{};
  ULONG read = 0;
  if (const HRESULT result = stream->Read(&record, sizeof record, &read); FAILED(result)) return result;
  if (read != sizeof record || record.version > kFormatVersion) return E_FAIL;
  extent_ = record.extent;
  dirty_ = false;
  return S_OK;
}

STDMETHODIMP Control::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  const Record record{kFormatVersion, extent_};
  const HRESULT result = stream->Write(&record, sizeof record, nullptr);
  if (SUCCEEDED(result) && clearDirty) dirty_ = false;
  return result;
}

STDMETHODIMP Control::GetSizeMax(ULARGE_INTEGER* size) { return CopyOut({.QuadPart = sizeof(Record)}, size); }

STDMETHODIMP Control::Load(IStorage* storage) {
  if (!storage) return E_POINTER;
  ComPtr<IStream> stream;
  const HRESULT opened = storage->OpenStream(kStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
  return FAILED(opened) ? opened : Load(stream.Get());
}

STDMETHODIMP Control::Save(IStorage* storage, BOOL sameAsLoad) {
  if (!storage) return E_POINTER;
  ComPtr<IStream> stream;
  const HRESULT created =
      storage->CreateStream(kStreamName, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
  return FAILED(created) ? created : Save(stream.Get(), sameAsLoad);
}

}  // namespace com
