// The ways by which a caller can take children away from a control.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "ui/ui_base.h"

namespace test {

enum class Road { kDeleteAll, kDeleteChild, kRemoveChild };
inline constexpr Road kRoads[] = {Road::kDeleteAll, Road::kDeleteChild, Road::kRemoveChild};

inline std::ostream& operator<<(std::ostream& out, Road road) {
  constexpr const char* kNames[] = {"DeleteAllChildren", "DeleteChild", "RemoveChild"};
  return out << kNames[static_cast<int>(road)];
}

// Takes the children, which share a parent, away from it; DeleteAllChildren takes the parent's others too. What
// RemoveChild hands over comes back, to live on as the caller's.
inline std::vector<std::unique_ptr<ZarnUI::CZarnUIBase>> TakeAway(Road road,
                                                                  const std::vector<ZarnUI::CZarnUIBase*>& children) {
  ZarnUI::CZarnUIBase& parent = *children.front()->GetParent();
  std::vector<std::unique_ptr<ZarnUI::CZarnUIBase>> kept;
  if (road == Road::kDeleteAll) {
    EXPECT_TRUE(parent.DeleteAllChildren());
    return kept;
  }
  for (ZarnUI::CZarnUIBase* child : children) {
    if (road == Road::kDeleteChild) {
      EXPECT_TRUE(parent.DeleteChild(child));
    } else {
      EXPECT_TRUE(parent.RemoveChild(child));
      kept.emplace_back(child);
    }
  }
  return kept;
}

}  // namespace test
