#pragma once

namespace wb {

// Whether a search of the scene tree also looks at inactive objects. One enum for every search
// (the world's and an object's), so that a caller never has to know which one it is asking.
enum class Inactive { Skip, Include };

} // namespace wb
