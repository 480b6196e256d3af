#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/util/text.h"
#include "platform/win/module.h"

namespace test {

namespace fs = std::filesystem;

fs::path SourcePath(std::string_view relative) {
  return (fs::path{Utf8ToWString("Z:" ZARN_SOURCE_DIR)} / relative).make_preferred();
}

fs::path BuildFolder() { return fs::path{win::ModulePath(nullptr)}.parent_path(); }

std::string ReadBytes(const fs::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream{path, std::ios::binary}.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  EXPECT_TRUE((std::ofstream{path, std::ios::binary} << bytes << std::flush).good()) << path;
}

TempFolder::TempFolder() : path_{fs::temp_directory_path() / MakeRandomString(12, kRandomLowerCase)} {
  fs::create_directory(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

PlantedFile::PlantedFile(const fs::path& relative, std::string_view bytes)
    : usualFolder_{fs::current_path()}, path_{fs::path{L"C:\\"} / relative} {
  fs::current_path(path_.root_path());
  for (fs::path folder = path_.parent_path(); !fs::exists(folder); folder = folder.parent_path()) made_ = folder;
  fs::create_directories(path_.parent_path());
  WriteBytes(path_, bytes);
}

PlantedFile::~PlantedFile() {
  std::error_code ignored;
  fs::remove_all(made_.empty() ? path_ : made_, ignored);
  fs::current_path(usualFolder_, ignored);
}

}  // namespace test
