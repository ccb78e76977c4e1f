/*
 * Ties the string names of a text's settings to the private members that hold them, by member
 * pointer, so the binder is handed the storage itself and not the setters.
 */
#include "engine/ui/text.h"

namespace wb {

void Text::bind(ClassBinder<Text>& c) {
  c.translatable_field("text", &Text::m_text);
  c.field("font", &Text::m_font);
  c.field("size", &Text::m_font_size);
  // The enum comes with its table of spellings, so a value added to Alignment needs a row here to
  // have a name.
  c.field("alignment", &Text::m_alignment,
          EnumNames<Alignment>{{"UpperLeft", Alignment::UpperLeft},
                               {"UpperCenter", Alignment::UpperCenter},
                               {"UpperRight", Alignment::UpperRight},
                               {"MiddleLeft", Alignment::MiddleLeft},
                               {"MiddleCenter", Alignment::MiddleCenter},
                               {"MiddleRight", Alignment::MiddleRight},
                               {"LowerLeft", Alignment::LowerLeft},
                               {"LowerCenter", Alignment::LowerCenter},
                               {"LowerRight", Alignment::LowerRight}});
  c.field("outline", &Text::m_outline);
  c.field("outlineColor", &Text::m_outline_color);
  c.field("outlineWidth", &Text::m_outline_width);
  c.field("bestFit", &Text::m_best_fit);
  // The caret gets no name here, so its position changes only through set_caret.
  c.field("minSize", &Text::m_min_font_size);
}

} // namespace wb
