#pragma once

#include <cstdint>

namespace wb::detail {

// Shared by an object or component and every handle to it; marked the moment the owner is
// destroyed, so a handle reads as absent at once although the memory goes at the end of the frame.
//
// Besides its own flag, every anchor has a copy in a table of one byte per anchor (see
// AnchorFlags), which stays in place for as long as the anchor lives. Code that checks many targets
// in a row, like the tween update, reads those copies: anchors made one after the other have their
// bytes side by side, so a few cache lines answer for thousands of targets instead of one
// allocation each.
class Anchor {
public:
  Anchor();
  ~Anchor();
  Anchor(const Anchor&) = delete;
  Anchor& operator=(const Anchor&) = delete;

  bool alive() const { return m_alive; }
  void set_destroyed();
  // The table's copy: nonzero while the owner lives.
  const unsigned char* flag() const { return m_flag; }

private:
  unsigned char* m_flag;
  bool m_alive = true;
};

// The table of anchor flags: pages that never move, filled in the order anchors are made; the byte
// of an anchor that has gone is given to the next one made. Like everything else in the engine it is
// used from the main thread only.
class AnchorFlags {
public:
  static unsigned char* take();
  static void give_back(unsigned char* flag);

  // How many anchors have been marked destroyed so far. Whoever knew a set of targets alive at one
  // count knows them still alive while the count stays the same, without reading their flags.
  static uint64_t destroyed_count() { return s_destroyed_count; }

private:
  friend class Anchor;
  static inline uint64_t s_destroyed_count = 0;
};

inline void Anchor::set_destroyed() {
  if (!m_alive) return;
  m_alive = false;
  *m_flag = 0;
  ++AnchorFlags::s_destroyed_count;
}

} // namespace wb::detail
