#pragma once

namespace win {

// Keeps GDI+ running: the first token starts it and the last one stops it. Neither may happen under the loader lock,
// so a token never has static storage duration.
class GdiplusToken {
 public:
  GdiplusToken() noexcept;
  GdiplusToken(const GdiplusToken&) = delete;
  GdiplusToken& operator=(const GdiplusToken&) = delete;
  ~GdiplusToken();

  // False if GDI+ could not be started.
  explicit operator bool() const noexcept { return held_; }

 private:
  bool held_ = false;
};

}  // namespace win
