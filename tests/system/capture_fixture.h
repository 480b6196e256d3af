#pragma once

#include <optional>

#include "tests/support/backdrop.h"
#include "tests/support/capture_user.h"
#include "tests/support/files.h"
#include "tests/support/server.h"

namespace test {

enum Result : LONG { kCancelled, kSavedAs, kCopied, kFinished, kExited };

// The registered control over a backdrop, with an empty clipboard and an application-data folder of its own.
class CaptureFixture : public RegisteredServer {
 protected:
  void SetUp() override;
  void TearDown() override;

  LONG Capture(const CaptureUser::Script& script);
  // Selects the area and double-clicks in it.
  LONG Finish(const RECT& area);

  std::optional<std::filesystem::path> TargetPath() const;
  bool IsSkeletonized() const;

  static void SetAppData(const std::filesystem::path& folder);
  static void ClearClipboard();
  // Waits for the screen to show the area clear and framed, and all else dimmed but for the toolbar and `skipped`.
  static testing::AssertionResult ShowsSelection(CaptureUser& user, const RECT& area, const RECT& skipped = {});
  // Waits for the information box of a selection of these pixels to give its corner and size, and the pointer's place.
  static testing::AssertionResult ShowsInfoBox(CaptureUser& user, const RECT& area, POINT pointer);

  // The capture covers the virtual screen, and its client coordinates start at that screen's corner.
  static RECT OnScreen(const RECT& client);

  Backdrop backdrop_;
  TempFolder appData_;
  ComPtr<IScreenCapture> control_;

 private:
  std::filesystem::path usualAppData_;
};

}  // namespace test
