#pragma once

namespace wb {

// The editing keys the host passes on to the focused text input (typed characters come as text).
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit };

} // namespace wb
