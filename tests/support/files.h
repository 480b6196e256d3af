#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

// A file of the project's source tree.
std::filesystem::path SourcePath(std::string_view relative);
// The folder of the test program, which also holds the DLL.
std::filesystem::path BuildFolder();

// Empty if the file cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// A new, empty folder that goes with all that it holds.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::wstring_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A file that someone else has put below the root of the drive that the process works on. Meanwhile, that is the root
// of C:, which is then the current folder.
class PlantedFile {
 public:
  PlantedFile(const std::filesystem::path& relative, std::string_view bytes);
  PlantedFile(const PlantedFile&) = delete;
  PlantedFile& operator=(const PlantedFile&) = delete;
  ~PlantedFile();

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path usualFolder_;
  std::filesystem::path path_;
  std::filesystem::path made_;  // The outermost folder that the file needed and did not have.
};

}  // namespace test
