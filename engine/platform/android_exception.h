#pragma once

#include <stdexcept>

namespace wb {

// What a call into the Android side throws when the device reports an error. Callers that must
// not fail catch it and log its text.
class AndroidException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace wb
