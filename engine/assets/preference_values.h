#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace wb {

// Each key holds either a 32-bit integer or a text.
using PreferenceValue = std::variant<std::int32_t, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

} // namespace wb
