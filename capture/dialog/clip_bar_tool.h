#pragma once

#include "platform/com/dialog.h"

namespace ZarnUI {
class CSkinManager;
}

enum class ClipTool { None = 0, Brush = 4 };

// The toolbar under the selection: a skinned, modeless dialog that knows the chosen tool, and sends its owner a
// WM_CLIP_ message for each command. It leaves the keyboard with its owner, so that Escape always reaches that.
class CClipBarTool : public com::Dialog {
 public:
  // The skin manager must outlive the toolbar, which loads it along with its window.
  explicit CClipBarTool(ZarnUI::CSkinManager* skin) noexcept;

  ClipTool GetTool() const noexcept { return tool_; }

 private:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog();
  std::optional<LRESULT> OnCommand(int id);
  LRESULT OnToolButton();
  LRESULT Forward(UINT command);

  ClipTool tool_ = ClipTool::None;
  ZarnUI::CSkinManager* const skin_;
};
