#pragma once

#include <windows.h>

#include <commdlg.h>

namespace win {

enum class FileDialog { Open, Save };

// Runs the system's dialog for opening or saving a file, and returns what it returns. The dialog would otherwise leave
// the process in the folder of the chosen file, and a host that opens files by relative paths would then open others.
BOOL RunFileDialog(FileDialog kind, OPENFILENAMEW& request);

}  // namespace win
