#pragma once

#include <array>
#include <string_view>

#include "ui/ui_base.h"

namespace ZarnUI {

// The skin of a window's non-client area: four side images, and children such as the caption's buttons. Its
// coordinates, and theirs, start at the window's top-left corner.
class CZarnFrame : public CZarnUIBase {
 public:
  // The children that show the window's icon and its text.
  static constexpr std::wstring_view kIconName = L"syswinicon";
  static constexpr std::wstring_view kTitleName = L"syswintitle";
  // The children that act as the caption's buttons.
  static constexpr std::wstring_view kCloseName = L"btnSysclose";
  static constexpr std::wstring_view kMaximizeName = L"btnSysmax";
  static constexpr std::wstring_view kMinimizeName = L"btnSysmin";
  static constexpr std::wstring_view kHelpName = L"btnSyshelp";

  CZarnFrame() : CZarnUIBase{ControlKind::Frame} {}

  void LoadFromXml(const CXMLAttribute* element) override;
  // Only a window root takes the frame, and not as a child. With any other parent the caller stays its owner.
  void SetParent(CZarnUIBase* parent) override;
  int Invalidate() override;
  void Paint(HDC target, const RECT* clip) override;
  void PaintInto(HDC dc) override;
  void Layout(UINT sizeType, int width, int height) override;
  bool PrepareBackground(HDC reference) override;
  std::unique_ptr<CZarnUIBase> Clone() const override;
  // Writes the widths and the layers only.
  void SaveToXml(CXMLAttribute* element) const override;

  void CopyTo(CZarnFrame* target) const;

  // The widths of the four sides.
  const RECT& Margins() const noexcept { return margins_; }
  RECT* GetMargins(RECT* margins) const noexcept { return &(*margins = margins_); }
  static RECT ReadMargins(const CXMLAttribute& element);

  // Picks the image layers that are named after a side.
  void LoadSideImages();
  // With `alphaOff`, the image is opaque whatever its layer says.
  void DrawTopSide(HDC dc, RECT window, BOOL active, BOOL alphaOff);
  void DrawLeftSide(HDC dc, RECT window, BOOL active, BOOL alphaOff);
  void DrawBottomSide(HDC dc, RECT window, BOOL active, BOOL alphaOff);
  void DrawRightSide(HDC dc, RECT window, BOOL active, BOOL alphaOff);
  void DrawSides(HDC dc, const RECT& window, BOOL active, BOOL alphaOff);
  // Draws an image layer that is no side's.
  void DrawExtraImageLayer(HDC dc, DrawAttribute* layer);

 private:
  enum Side { kTop, kLeft, kRight, kBottom, kNoSide };

  struct SideImages {
    ImageAttribute* For(BOOL isActive) const noexcept { return isActive ? active : inactive; }

    ImageAttribute* active = nullptr;
    ImageAttribute* inactive = nullptr;
  };

  static Side SideOf(const ImageAttribute& layer) noexcept;
  void DrawImage(HDC dc, const RECT& area, ImageAttribute* layer, BOOL alphaOff);
  void DrawWindowIcon(HDC dc, POINT corner) const noexcept;
  void UpdateTitle(CZarnUIBase& title) const;

  std::array<SideImages, kNoSide> sides_;  // Layers of this frame's own list.
  RECT margins_{};
};

}  // namespace ZarnUI
