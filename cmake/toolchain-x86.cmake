set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZARN_LANE x86)
set(ZARN_WINE_LIBRARIES /usr/lib/i386-linux-gnu/wine/i386-windows)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
