// Renders the words' pictures and the UI icons from the colour emoji font into PNG files.
//
//   emoji_png words FONT TABLE OUT_DIR LIST_FILE SIZE
//       one picture per row of the words table, named as the picture bundle names it; LIST_FILE
//       receives "asset<TAB>file" lines for bundle_pack
//   emoji_png icons FONT ICON_TABLE OUT_DIR SIZE
//       one picture per row "name<TAB>code points" of the icon table, as OUT_DIR/name.png

#include "tools/common/picture_layout.h"
#include "tools/common/png_file.h"
#include "tools/common/tab_rows.h"
#include "tools/common/word_table.h"
#include "tools/emoji_png/emoji_font.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace wb::tools;

struct NamedPicture {
  std::string name;
  std::vector<char32_t> codepoints;
};

int parse_size(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 16 || value > 4096)
    throw std::runtime_error("bad canvas size \"" + text + "\"");
  return value;
}

// A margin of one sixteenth keeps the corners of every canvas transparent.
PictureLayout layout_for(const EmojiFont& font, int canvas_size) {
  return PictureLayout(std::max(font.strike_width(), font.strike_height()), canvas_size, canvas_size / 16);
}

// Icon names become file names, so they are kept to lower-case letters, digits and underscores.
bool is_plain_name(const std::string& name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::vector<NamedPicture> read_icon_table(const std::string& path) {
  std::vector<NamedPicture> icons;
  for (const auto& row : read_tab_rows(path, "icon table")) {
    if (row.key.front() == '#' || (row.line == 1 && row.key == "name")) continue;
    const auto where = path + ":" + std::to_string(row.line) + ": ";
    if (!is_plain_name(row.key)) throw std::runtime_error(where + "icon name \"" + row.key + "\" is not lower-case");
    try {
      icons.push_back({row.key + ".png", parse_codepoints(row.value)});
    } catch (const std::invalid_argument& error) {
      throw std::runtime_error(where + error.what());
    }
  }
  return icons;
}

// Renders every picture before writing any, so that one missing glyph names itself and leaves
// no half-finished set behind.
void render_all(const EmojiFont& font, const std::vector<NamedPicture>& pictures, const std::filesystem::path& out_dir,
                int size) {
  const auto layout = layout_for(font, size);
  std::vector<RgbaImage> images;
  std::string failures;
  for (const auto& picture : pictures) {
    try {
      images.push_back(layout.place(font.render(picture.codepoints)).to_straight());
    } catch (const std::runtime_error& error) {
      failures += "\n  " + picture.name + ": " + error.what();
    }
  }
  if (!failures.empty()) throw std::runtime_error("missing pictures:" + failures);
  std::filesystem::create_directories(out_dir);
  for (std::size_t i = 0; i < pictures.size(); ++i) write_png((out_dir / pictures[i].name).string(), images[i]);
}

void write_list(const std::string& path, const std::vector<NamedPicture>& pictures,
                const std::filesystem::path& out_dir) {
  std::ostringstream text;
  for (const auto& picture : pictures) text << picture.name << '\t' << (out_dir / picture.name).string() << '\n';
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text.str();
  if (!file.flush()) throw std::runtime_error(path + ": cannot write the list");
}

int run(const std::vector<std::string>& args) {
  if (args.size() == 6 && args[0] == "words") {
    const auto font = EmojiFont::open(args[1]);
    std::vector<NamedPicture> pictures;
    const auto table = WordTable::load(args[2]);
    for (const auto& entry : table.entries()) pictures.push_back({entry.picture_asset_name(), entry.codepoints});
    render_all(*font, pictures, args[3], parse_size(args[5]));
    write_list(args[4], pictures, args[3]);
    return 0;
  }
  if (args.size() == 5 && args[0] == "icons") {
    const auto font = EmojiFont::open(args[1]);
    render_all(*font, read_icon_table(args[2]), args[3], parse_size(args[4]));
    return 0;
  }
  std::fputs("usage: emoji_png words FONT TABLE OUT_DIR LIST_FILE SIZE\n"
             "       emoji_png icons FONT ICON_TABLE OUT_DIR SIZE\n",
             stderr);
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "emoji_png: error: %s\n", error.what());
    return 1;
  }
}
