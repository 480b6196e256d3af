set(ZARN_TINYXML_DIR ${PROJECT_SOURCE_DIR}/build/deps/tinyxml CACHE PATH "The sources of TinyXML 2.6")

add_library(tinyxml STATIC
  ${ZARN_TINYXML_DIR}/tinyxml.cpp
  ${ZARN_TINYXML_DIR}/tinyxmlerror.cpp
  ${ZARN_TINYXML_DIR}/tinyxmlparser.cpp)
target_include_directories(tinyxml SYSTEM PUBLIC ${ZARN_TINYXML_DIR})
# Its assertions are about its input, and must not end the process in the checked build.
target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL PRIVATE NDEBUG)
