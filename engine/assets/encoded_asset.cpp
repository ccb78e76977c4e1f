/*
 * Hands out an asset's bytes by reference; an empty asset gets one static empty vector, so the
 * reference never dangles.
 */
#include "engine/assets/encoded_asset.h"

namespace wb {

const std::vector<std::uint8_t>& EncodedAsset::bytes() const {
  static const std::vector<std::uint8_t> s_empty;
  return m_bytes ? *m_bytes : s_empty;
}

} // namespace wb
