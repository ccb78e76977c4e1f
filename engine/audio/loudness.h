#pragma once

#include <span>

namespace wb {

// The integrated loudness of a mono sound (EBU R128, in LUFS), as the shipped clips are levelled:
// a sound shorter than one 400 ms measuring block is measured padded with silence to one block,
// which is also how briefly it is heard. A silent sound, or one too quiet to measure, gives -70 or
// less.
double integrated_loudness(std::span<const float> samples, int rate);

// The highest true peak of a mono sound (oversampled), as a share of full scale.
double true_peak(std::span<const float> samples, int rate);

} // namespace wb
