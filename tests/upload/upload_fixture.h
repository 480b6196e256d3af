#pragma once

#include "tests/support/files.h"
#include "tests/support/loopback.h"
#include "tests/support/upload_host.h"
#include "tests/support/wait.h"

class UploadFixture : public test::RegisteredServer {
 protected:
  // More than the sockets hold, so that its upload stays under way while the server does not read.
  static constexpr size_t kLargeFile = 6'000'000;

  std::filesystem::path MakeFile(std::wstring_view name, size_t size = 10) {
    test::WriteBytes(folder / name, test::RandomBytes(size, ++files_));
    return folder / name;
  }

  // Sparse, so that any size is cheap.
  static void Resize(const std::filesystem::path& file, int64_t size) {
    const auto handle = win::AdoptFile(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                   nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(SetFilePointerEx(handle, {.QuadPart = size}, nullptr, FILE_BEGIN) && SetEndOfFile(handle));
  }

  static bool IsClosed(const std::filesystem::path& file) {
    return win::AdoptFile(CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) != nullptr;
  }

  static void Accept(test::Connection& client) {
    client.ReceiveRequest();
    client.Send(test::HttpResponse("ok"));
    client.ReceiveToEnd();
  }

  const test::TempFolder folder;

 private:
  unsigned files_ = 0;
};
