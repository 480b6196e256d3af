// The capture dialog's private messages. All are sent, and none has parameters.
#pragma once

#include <windows.h>

// From the tracker, while the selection is dragged.
inline constexpr UINT WM_CLIP_INVALIDATE = 0x1400;

// From the clip toolbar.
inline constexpr UINT WM_CLIP_UNDO = 13317;
inline constexpr UINT WM_CLIP_SAVEAS = 13318;
inline constexpr UINT WM_CLIP_EXIT = 13319;
inline constexpr UINT WM_CLIP_CLIPBOARD = 13320;
inline constexpr UINT WM_CLIP_FINISH = 13321;
