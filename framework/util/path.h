#pragma once

#include <string>

// A known folder of the current user, by its CSIDL; empty on failure.
std::wstring GetFolderPath(int csidl);

// Joins with one backslash. False, with the path unchanged, if `more` is empty or the result exceeds MAX_PATH.
bool AppendPath(std::wstring& path, const std::wstring& more);

// Makes every missing folder of the path, except for its last name if that is a file's. Always true: a folder that
// cannot be made shows when the caller writes into it. The narrow form is in the ANSI code page.
bool MakeDirs(const std::wstring& path, bool includesFile);
bool MakeDirs(const std::string& path, bool includesFile);
