#pragma once

#include "engine/core/registered.h"
#include "engine/ui/graphic.h"

#include <string>

namespace wb {

// A line of text in the object's rectangle: font by name, size in canvas units, colour, where in
// the rectangle it sits, and an outline that can be switched on and off.
class Text : public Registered<Text, Graphic> {
public:
  static constexpr Color k_default_color{0.196f, 0.196f, 0.196f, 1.0f};

  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };

  Text() { set_color(k_default_color); }

  const std::string& text() const { return m_text; }
  void set_text(std::string text) { m_text = std::move(text); }
  const std::string& font() const { return m_font; }
  void set_font(std::string font) { m_font = std::move(font); }
  int font_size() const { return m_font_size; }
  void set_font_size(int size) { m_font_size = size; }
  Alignment alignment() const { return m_alignment; }
  void set_alignment(Alignment a) { m_alignment = a; }

  bool outline() const { return m_outline; }
  void set_outline(bool on) { m_outline = on; }
  Color outline_color() const { return m_outline_color; }
  void set_outline_color(Color c) { m_outline_color = c; }
  // How far the outline reaches, in canvas units.
  float outline_width() const { return m_outline_width; }
  void set_outline_width(float w) { m_outline_width = w; }

  // Best fit: a text too long for its rectangle is drawn smaller, down to the minimum size, and
  // past that cut short with an ellipsis, so that it never runs out of its rectangle. For texts
  // whose length is not known in advance, such as a child's name.
  bool best_fit() const { return m_best_fit; }
  void set_best_fit(bool on) { m_best_fit = on; }
  int min_font_size() const { return m_min_font_size; }
  void set_min_font_size(int size) { m_min_font_size = size; }

  // Where an input field's caret stands, in characters; -1 when none is shown.
  int caret() const { return m_caret; }
  void set_caret(int index) { m_caret = index; }

  static void bind(ClassBinder<Text>& c);

private:
  std::string m_text;
  std::string m_font;
  int m_font_size = 14;
  Alignment m_alignment = Alignment::UpperLeft;
  bool m_outline = false;
  Color m_outline_color{0.0f, 0.0f, 0.0f, 0.5f};
  float m_outline_width = 1.0f;
  bool m_best_fit = false;
  int m_min_font_size = 10;
  int m_caret = -1;
};

} // namespace wb
