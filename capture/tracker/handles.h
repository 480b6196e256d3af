// The parts of a tracker, and the geometry of its eight handles.
#pragma once

#include <windows.h>

// A handle is named for the coordinates that it moves, so on an inverted rectangle TopLeft is not at the top left.
enum class TrackerHit {
  Nothing = -1,
  TopLeft,
  TopRight,
  BottomRight,
  BottomLeft,
  Top,
  Right,
  Bottom,
  Left,
  Inside,
  Border  // On the hatched border; only ever chooses a cursor.
};

// One coordinate of a rectangle, and the one across from it.
struct TrackerEdge {
  LONG RECT::*own;
  LONG RECT::*opposite;
  int inwards;  // The sign of a step towards the opposite edge.
};

// How a handle lies along one axis.
struct HandleAxis {
  TrackerEdge edge;
  int centreFactor;     // 1 if the handle lies halfway along the side.
  int sizeFactor;       // -1 if it ends at the edge rather than starts there.
  TrackerHit inverted;  // What it turns into when the axis is inverted: itself, if it does not move this axis.
};

struct HandleGeometry {
  HandleAxis x;
  HandleAxis y;
};

inline constexpr int kHandleCount = 8;

constexpr HandleGeometry GeometryOf(TrackerHit handle) noexcept {
  using enum TrackerHit;
  constexpr TrackerEdge kLeft{&RECT::left, &RECT::right, 1};
  constexpr TrackerEdge kTop{&RECT::top, &RECT::bottom, 1};
  constexpr TrackerEdge kRight{&RECT::right, &RECT::left, -1};
  constexpr TrackerEdge kBottom{&RECT::bottom, &RECT::top, -1};
  constexpr HandleGeometry kHandles[kHandleCount] = {
      {{kLeft, 0, 0, TopRight}, {kTop, 0, 0, BottomLeft}},        // TopLeft
      {{kRight, 0, -1, TopLeft}, {kTop, 0, 0, BottomRight}},      // TopRight
      {{kRight, 0, -1, BottomLeft}, {kBottom, 0, -1, TopRight}},  // BottomRight
      {{kLeft, 0, 0, BottomRight}, {kBottom, 0, -1, TopLeft}},    // BottomLeft
      {{kLeft, 1, 0, Top}, {kTop, 0, 0, Bottom}},                 // Top
      {{kRight, 0, -1, Left}, {kTop, 1, 0, Right}},               // Right
      {{kLeft, 1, 0, Bottom}, {kBottom, 0, -1, Top}},             // Bottom
      {{kLeft, 0, 0, Right}, {kTop, 1, 0, Left}},                 // Left
  };
  return kHandles[static_cast<int>(handle)];
}
