#pragma once

#include "framework/core/buffer.h"

// The source of the buffers that uploads send. It lives from the module's load to its unload.
extern const Ref<IMemAlloctor> g_pDataAlloctor;

// A buffer that holds a copy of the bytes; null if there is no memory for them.
Ref<IBuffer> CreateBufferFromBytes(const void* bytes, uint32_t length);
