// The request that an item sends: a multipart/form-data POST with one part. Servers rely on every byte of it.
#include <ctime>

#include "framework/util/text.h"
#include "upload/mime_types.h"
#include "upload/upload_item.h"
#include "upload/wire_text.h"

namespace {

// The sequence of the C library's rand(), whose own state belongs to the host.
class BoundaryGenerator {
 public:
  explicit BoundaryGenerator(uint32_t seed) : state_{seed} {}

  unsigned Draw() noexcept {
    state_ = state_ * 214013 + 2531011;
    return state_ >> 16 & 0x7FFF;
  }

 private:
  uint32_t state_;
};

// The whole path, with slashes, and with nothing that could end the quoted text or its line. The replacing comes before
// the conversion, because the second byte of a GBK character can equal a backslash.
std::string FilenameOnTheWire(std::wstring path) {
  static constexpr std::pair<const wchar_t*, const wchar_t*> kReplacements[] = {
      {L"\\", L"/"}, {L"\"", L"%22"}, {L"\r", L"%0D"}, {L"\n", L"%0A"}};
  for (const auto& [from, to] : kReplacements) ReplaceAll(path, from, to);
  return UnicodeToAnsi(path);
}

std::string ExtensionOf(const std::string& filename) {
  const size_t dot = filename.rfind('.');
  return dot == filename.npos ? std::string{} : filename.substr(dot + 1);
}

}  // namespace

bool CUploadItem::PrepareUpload(const std::wstring& path, CDataHandler& handler) {
  int64_t fileSize = 0;
  UploadFile file = OpenUploadFile(path, fileSize);
  if (!file) return false;

  const std::string filename = FilenameOnTheWire(path);
  const std::string boundary = MakeBoundary();
  const std::string mimeType = GetMimeType(ExtensionOf(filename));
  const std::optional<std::string> requestHead = BuildRequestHead(boundary, fileSize, filename, mimeType);
  if (!requestHead) return false;

  handler.SetBoundary(boundary);
  handler.SetPartHeader(BuildPartHead(boundary, filename, mimeType));
  handler.SetFileSize(static_cast<int>(fileSize));
  handler.SetRequestHead(*requestHead);
  handler.SetFile(std::move(file));
  handler.SetOwner(*this);
  return true;
}

// Others may go on reading and writing the file.
UploadFile CUploadItem::OpenUploadFile(const std::wstring& path, int64_t& size) {
  size = 0;
  UploadFile file{path.empty() ? nullptr : _wfopen(path.c_str(), L"rb")};
  if (!file || _fseeki64(file, 0, SEEK_END) != 0) return {};
  size = _ftelli64(file);
  if (size < 0 || _fseeki64(file, 0, SEEK_SET) != 0) return {};
  return file;
}

std::string CUploadItem::MakeBoundary() {
  constexpr char kDigits[] = "0123456789ABCDEF";
  constexpr unsigned kHyphens = 27, kFewestDigits = 14, kMostDigits = 18;

  BoundaryGenerator generator{static_cast<uint32_t>(time(nullptr))};
  unsigned digits = 0;
  while (digits < kFewestDigits) digits = generator.Draw() % (kMostDigits + 1);

  std::string boundary(kHyphens, '-');
  boundary += kDigits[generator.Draw() % 15 + 1];
  while (--digits != 0) boundary += kDigits[generator.Draw() % 16];
  return boundary;
}

std::string CUploadItem::GetMimeType(const std::string& extension) const {
  const auto& types = owner_->GetMimeTypes();
  const auto found = types.find(extension);
  return found != types.end() ? found->second : kDefaultMimeType;
}

// Also sets ContentLength. None, with that unchanged, if it or CurrentSize could not hold its value.
std::optional<std::string> CUploadItem::BuildRequestHead(const std::string& boundary, int64_t fileSize,
                                                         const std::string& filename, const std::string& mimeType) {
  constexpr size_t kClosingDelimiterFrame = std::string_view{"\r\n----\r\n"}.size();
  const int64_t partSize = BuildPartHead(boundary, filename, mimeType).size() + fileSize;
  const int64_t bodySize = partSize + boundary.size() + kClosingDelimiterFrame;
  const std::string hostName = UnicodeToAnsi(host_.substr(0, host_.find(L':')));

  std::string head = "POST " + UnicodeToThreadAnsi(requestUri_) + " HTTP/1.1\r\n";
  head +=
      "Accept: image/jpeg, application/x-ms-application, image/gif, application/xaml+xml, image/pjpeg, "
      "application/x-ms-xbap, application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
  head += "Referer: http://" + hostName + "/\r\n";
  head += "User-Agent: Zarn; \r\n";
  head += "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n";
  head += "Host: " + hostName + "\r\n";
  head += "Content-Length: " + std::to_string(bodySize) + "\r\n";
  head += "Cache-Control: no-cache\r\n";
  head += "\r\n";

  const int64_t lastCurrentSize = head.size() + partSize;
  if (!std::in_range<LONG>(std::max(bodySize, lastCurrentSize))) return std::nullopt;
  contentLength_ = static_cast<LONG>(bodySize);
  return head;
}

std::string CUploadItem::BuildPartHead(const std::string& boundary, const std::string& filename,
                                       const std::string& mimeType) {
  std::string head = "--" + boundary + "\r\n";
  head += "Content-Disposition: form-data; name=\"filedata\"; filename=\"" + filename + "\"\r\n";
  head += "Content-Type: " + mimeType + "\r\n\r\n";
  return head;
}
