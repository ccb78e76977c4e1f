#pragma once

#include <cstddef>

namespace wb::host {

// Large blocks (decoded pictures, the screen's layers, the intro's frames, the renderer's scaled
// copies) are mapped from the system one by one and given back to it as soon as they are freed,
// at every size from k_large_block up.
//
// The C library otherwise raises that size to the largest block freed so far: after the intro
// clip's frames, every block up to their size came from the heap, where a moment's peak of scaled
// copies (the book opening over the whole screen) stayed resident for the rest of the run.
struct AllocatorSettings {
  static constexpr std::size_t k_large_block = 1024 * 1024;
  // Called once, first thing in main.
  static void apply();
};

} // namespace wb::host
