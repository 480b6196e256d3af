#include "upload/data_alloctor.h"

const Ref<IMemAlloctor> g_pDataAlloctor = MakeRef<CMemAlloctorEx<CMemBuffer>>();

Ref<IBuffer> CreateBufferFromBytes(const void* bytes, uint32_t length) {
  Ref<IBuffer> buffer = g_pDataAlloctor->Alloc(length);
  if (buffer) CopyToBuffer(*buffer, bytes, length);
  return buffer;
}
