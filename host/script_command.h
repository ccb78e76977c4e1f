#pragma once

#include <string>
#include <string_view>

namespace wb::host {

// One line of a headless script, parsed. Which fields are used depends on the kind.
struct ScriptCommand {
  enum class Kind {
    Wait,           // wait SECONDS
    Tap,            // tap PATH
    Press,          // press PATH
    Release,        // release
    Drag,           // drag PATH DX DY SECONDS
    Wheel,          // wheel PATH NOTCHES (> 0 turns it towards the user: what lies below comes up)
    Back,           // back
    Type,           // type TEXT
    Key,            // key NAME (an editing key: Backspace, Delete, Left, Right, Home, End, Submit)
    Screenshot,     // screenshot FILE.png
    ExpectActive,   // expect-active PATH
    ExpectInactive, // expect-inactive PATH
    ExpectText,     // expect-text PATH TEXT
    ExpectLayout,   // expect-layout PATH [child PPI | parent PPI]
    Microphone,     // microphone FILE | microphone none (what the microphone hears from then on)
    Record,         // record SECONDS (records from the microphone and makes a voice clip of the take)
    Quit,           // quit
    DropFile,       // drop-file FILE
  };

  Kind kind = Kind::Wait;
  int line = 0;       // 1-based line number in the script
  std::string source; // the line as written, for messages
  std::string path;   // tap, press, drag, expect-*
  std::string
      text; // type, expect-text; the file of screenshot, drop-file or microphone; child or parent for expect-layout
  double seconds = 0.0;
  float dx = 0.0f;
  float dy = 0.0f;  // drag; the notches of wheel
  float ppi = 0.0f; // expect-layout: the device's pixels an inch, 0 when none was given

  static std::string_view name_of(Kind kind);
};

} // namespace wb::host
