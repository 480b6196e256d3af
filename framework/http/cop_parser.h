#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "framework/http/ascii.h"

// Cuts a byte stream into lines, and calls the member function that a table names for a line's key. A key is one
// field of the line, and up to `kSubKeys` further ones.
template <int kSubKeys>
class CCOPParser_T {
 public:
  struct Entry {
    const char* keys[1 + kSubKeys];
    int keyCount;
    bool (CCOPParser_T::*call)(const Entry& entry, std::string_view value);
  };

  CCOPParser_T(char delimiter, char separator) : delimiter_{delimiter}, separator_{separator} {}
  virtual ~CCOPParser_T() = default;

  virtual std::span<const Entry> GetEntryTable() const { return {}; }
  virtual bool CallEntry(size_t /*index*/, std::string_view /*value*/) { return false; }

  // Returns the position after the last byte consumed, which is short of the end only if a line set the stop flag.
  virtual const char* Parse(const char* data, size_t length) {
    const char* const end = data + length;
    while (!stop_) {
      const char* const delimiter = std::find(data, end, delimiter_);
      AppendBytes(line_, {data, delimiter});
      if (delimiter == end) return end;
      OnLine(line_);
      line_.clear();
      data = delimiter + 1;
    }
    return data;
  }

  // The entry with the fewest key fields wins, and among those the first. False if none matches.
  virtual bool OnLine(std::string_view line) {
    const std::span<const Entry> table = GetEntryTable();
    std::string fields[1 + kSubKeys];
    for (int count = 1; count <= 1 + kSubKeys; ++count) {
      const size_t end = line.find(separator_);
      fields[count - 1] = TrimString(line.substr(0, end));
      line.remove_prefix(end == line.npos ? line.size() : end + 1);
      for (size_t index = 0; index < table.size(); ++index) {
        const Entry& entry = table[index];
        if (entry.keyCount == count && std::equal(fields, fields + count, entry.keys, EqualsIgnoringCase))
          return CallEntry(index, line);
      }
    }
    return false;
  }

 protected:
  void ResetLines() noexcept {
    stop_ = false;
    line_.clear();
  }

  bool stop_ = false;  // Pauses Parse after the current line.

 private:
  const char delimiter_;
  const char separator_;
  std::string line_;  // What has arrived of the current line.
};
