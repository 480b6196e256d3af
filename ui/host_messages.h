// What a skinned window's own procedure hears from the toolkit, besides the posted WM_COMMAND of a click.
#pragma once

#include <windows.h>

namespace ZarnUI {

// Sent during WM_PAINT. wParam is the memory device context with the finished skin, for the host to draw over.
inline constexpr UINT kMsgSkinPainted = 7893;

// Sent by an enabled control. wParam is its id, and lParam the point, packed as in a mouse message.
inline constexpr UINT kMsgLButtonDown = 7894;
inline constexpr UINT kMsgLButtonUp = 7895;
inline constexpr UINT kMsgLButtonDblClk = 7896;
inline constexpr UINT kMsgRButtonDown = 7897;
inline constexpr UINT kMsgRButtonUp = 7898;
inline constexpr UINT kMsgRButtonDblClk = 7899;
inline constexpr UINT kMsgMouseMove = 7900;
inline constexpr UINT kMsgMouseHover = 7901;
inline constexpr UINT kMsgMouseLeave = 7902;

}  // namespace ZarnUI
