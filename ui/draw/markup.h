#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ZarnUI {

struct TextRun {
  std::wstring text;
  std::optional<std::wstring> layerName;  // The text layer that styles it, if not the one being drawn.
};

// Cuts `<normal>Size</normal><blank/><font name="bold">12</font>` into its runs, which pass through the ANSI code
// page. A text that is not such markup, be it "R&D" or "a < b", is one run and loses nothing.
std::vector<TextRun> ParseMarkup(const std::wstring& text);

}  // namespace ZarnUI
