#pragma once

#include "tools/sound_synth/sample_buffer.h"

namespace wb::tools {

// The home screen's music: a cheerful tune over soft chords, eight bars at 80 beats a minute
// (24 seconds), made to loop without a seam.
SampleBuffer render_home_music(int rate);
// The click of buttons: a short, round bubble pop falling in pitch.
SampleBuffer render_button_click(int rate);
// The click of taps in play: a lighter pop rising in pitch.
SampleBuffer render_gameplay_click(int rate);

} // namespace wb::tools
