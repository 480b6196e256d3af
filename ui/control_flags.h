#pragma once

namespace ZarnUI {

// The bits of a control's state, and of the mask that says in which states a layer shows.
inline constexpr unsigned kStateNormal = 1;
inline constexpr unsigned kStateHot = 2;
inline constexpr unsigned kStateDown = 4;
inline constexpr unsigned kStateDisabled = 8;
inline constexpr unsigned kStateChecked = 16;
inline constexpr unsigned kStateUnchecked = 32;
inline constexpr unsigned kStateMoving = 64;
inline constexpr unsigned kStateActive = 128;
inline constexpr unsigned kStateInactive = 256;
inline constexpr unsigned kStateAll = 511;

// The edges of its parent to which a control keeps its distance. Opposite edges stretch it; centring wins over both.
inline constexpr unsigned kAlignLeft = 1;
inline constexpr unsigned kAlignTop = 2;
inline constexpr unsigned kAlignRight = 4;
inline constexpr unsigned kAlignBottom = 8;
inline constexpr unsigned kAlignHCenter = 16;
inline constexpr unsigned kAlignVCenter = 32;
inline constexpr unsigned kAlignDefault = kAlignLeft | kAlignTop;

enum class ControlKind {
  Plain = -1,
  Window = 0,
  Frame = 1,
  Button = 2,
  Progress = 3,
  Static = 4,
  Panel = 5,  // And the toolbar.
  GroupBox = 6,
  WinCtrl = 7,
  Tree = 8,  // And the list and the extended tree.
  Scrollbar = 9,
  Header = 13,
  ListView = 14,
  SelectedItemStyle = 15,
  ForedItemStyle = 16,
  Slider = 17,
};

}  // namespace ZarnUI
