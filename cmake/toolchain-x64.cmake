set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZARN_LANE x64)
set(ZARN_WINE_LIBRARIES /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
