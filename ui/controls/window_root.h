#pragma once

#include "ui/ui_base.h"

namespace ZarnUI {

class CZarnFrame;

// The root of a skinned window's controls. It covers the client area and keeps its own colour and layers in a cached
// picture, so that painting is one copy and the children. The frame, if there is one, is its own but not its child.
class CZarnWnd : public CZarnUIBase {
 public:
  CZarnWnd();
  ~CZarnWnd() override;

  void LoadFromXml(const CXMLAttribute* element) override;
  // The root of the host's parent window, if that is skinned.
  CZarnUIBase* GetParent() const override;
  void Paint(HDC target, const RECT* clip) override;
  void PaintInto(HDC dc) override;
  void ApplyAlpha(int alpha) override;
  void Layout(UINT sizeType, int width, int height) override;
  bool PrepareBackground(HDC reference) override;
  std::unique_ptr<CZarnUIBase> Clone() const override;
  void SaveToXml(CXMLAttribute* element) const override;

  // Without the frame.
  void CopyTo(CZarnWnd* target) const;
  // Takes the host's client rectangle, without laying anything out.
  void FitToHost() noexcept;

  int GetMinWidth() const noexcept { return minWidth_; }
  int GetMinHeight() const noexcept { return minHeight_; }
  // The window leaves out the magenta pixels of its skin.
  bool IsShaped() const noexcept { return shaped_; }
  CZarnFrame* GetFrame() const noexcept { return frame_.get(); }
  void SetFrame(std::unique_ptr<CZarnFrame> frame) noexcept;

 private:
  void OnRetired() noexcept override;
  void BlendInParentWindow(HDC background);

  int minHeight_ = 400;
  int minWidth_ = 200;
  bool shaped_ = false;
  std::unique_ptr<CZarnFrame> frame_;
};

}  // namespace ZarnUI
