# What the two toolchains share: MinGW-w64, with its run-time libraries linked in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_CXX_COMPILER ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-g++-posix)
set(CMAKE_C_COMPILER ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-gcc-posix)
set(CMAKE_RC_COMPILER ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-windres)
set(ZARN_IDL_COMPILER ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-widl)

# Pixel positions and alphas are truncated floating-point numbers, which the x87's wider intermediates would move.
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -Wl,--dynamicbase,--nxcompat,--gc-sections")
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")
