#include "host/allocator_settings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace wb::host {

void AllocatorSettings::apply() {
#if defined(__GLIBC__)
  // Setting the size by hand also stops the library from moving it.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(k_large_block));
#endif
}

} // namespace wb::host
