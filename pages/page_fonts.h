#pragma once

#include <filesystem>
#include <memory>

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct hb_font_t hb_font_t;

// The two typefaces of printed pages, each opened once through FreeType: the word face (letter
// shapes made for beginning readers) for the words a child reads and traces, and the UI face for
// headings and the parents' text. A face that cannot be opened is left out: its text is not drawn,
// and valid() says so.
class PageFonts {
public:
  enum class Face { Words, Ui };

  struct Files {
    std::filesystem::path words;
    std::filesystem::path ui;
  };
  // The faces this build was made with.
  static Files InstalledFiles();

  explicit PageFonts(const Files& files);
  ~PageFonts();
  PageFonts(const PageFonts&) = delete;
  PageFonts& operator=(const PageFonts&) = delete;

  bool valid() const;
  // Null when the face could not be opened.
  cairo_font_face_t* cairo_face(Face face) const;
  hb_font_t* shaper(Face face) const;

private:
  struct Opened;
  std::unique_ptr<Opened> m_words;
  std::unique_ptr<Opened> m_ui;
};
