#pragma once

#include <thread>
#include <vector>

namespace test {

// Runs `body(index)` on several threads at once, and waits for all.
template <class Body>
void OnThreads(int count, Body body) {
  std::vector<std::jthread> threads;
  for (int index = 0; index < count; ++index) threads.emplace_back(body, index);
}

}  // namespace test
