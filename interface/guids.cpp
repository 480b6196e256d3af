// With INITGUID the generated header defines its GUIDs. The headers that it needs come first, so that they do not.
#include <ocidl.h>
#include <ole2.h>

#include <initguid.h>

#include "interface/zarn_file_control.h"
