#pragma once

// Heap allocations of this program so far (every operator new counts one); the difference over a
// measured loop is its allocations.
long long allocations();
