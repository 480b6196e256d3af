// What the framework sets up when its module loads, and takes down in reverse when it unloads.
#pragma once

#include <winsock2.h>

#include "framework/core/buffer.h"

// The source of the buffers that streams make for themselves.
extern const Ref<IMemAlloctor> g_pStreamAlloctor;
extern WSADATA g_WsaData;
