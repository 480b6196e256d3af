#include "framework/core/startup.h"

const Ref<IMemAlloctor> g_pStreamAlloctor = MakeRef<CMemAlloctorEx<CMemBuffer>>();
WSADATA g_WsaData;

namespace {

// A failure shows when the first socket is made. It must not be answered with a clean-up, which would undo the host's
// own start of Winsock.
const struct Winsock {
  ~Winsock() {
    if (started) WSACleanup();
  }
  bool started = WSAStartup(MAKEWORD(2, 2), &g_WsaData) == 0;
} g_winsock;

}  // namespace
