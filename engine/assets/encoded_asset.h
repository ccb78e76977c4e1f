#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wb {

// What pictures and sound clips share: the asset's name and its encoded bytes, which the host
// decodes. The bytes are shared and immutable, so that assets copy cheaply when templates are
// copied or controls keep them. An asset without bytes is empty (not valid).
class EncodedAsset {
public:
  bool is_valid() const { return m_bytes != nullptr; }
  const std::string& name() const { return m_name; }
  const std::vector<std::uint8_t>& bytes() const;
  const std::shared_ptr<const std::vector<std::uint8_t>>& shared_bytes() const { return m_bytes; }

protected:
  EncodedAsset() = default;
  EncodedAsset(std::string name, std::vector<std::uint8_t> bytes)
      : m_name(std::move(name)), m_bytes(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))) {}

private:
  std::string m_name;
  std::shared_ptr<const std::vector<std::uint8_t>> m_bytes;
};

} // namespace wb
