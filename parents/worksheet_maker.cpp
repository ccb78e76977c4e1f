/*
 * Turns button presses into a category, a kind and a paper size, and builds the worksheet document
 * from these three fields. A press handler reads its choice from the button's name, stores it and
 * calls ShowChoices, which recolours the rows and draws the first page. No document is kept: the
 * preview, Print and Save each call MakeSheets, so each works from the fields as they are at that
 * moment.
 */
#include "parents/worksheet_maker.h"

#include "learning/category_controller.h"
#include "learning/common_words_mode.h"
#include "navigation/button_press.h"
#include "parents/page_output.h"

#include "engine/core/class_binder.h"
#include "engine/core/text.h"

#include <charconv>

namespace {

constexpr wb::Color k_chosen{0.227f, 0.357f, 0.753f, 1.0f}; // #3A5BC0: white text on it reads at 6:1
constexpr wb::Color k_plain{0.933f, 0.945f, 0.965f, 1.0f};  // #EEF1F6
constexpr wb::Color k_dark_text{0.2f, 0.2f, 0.267f, 1.0f};  // #333344
constexpr wb::Color k_light_text{1.0f, 1.0f, 1.0f, 1.0f};

// The number after the first separator of a button's name: "Kind-2" is 2, "Category_5" is 5.
std::int32_t NumberOf(const wb::Object* button, char separator) {
  // A null button, a missing separator or text that is not a number leaves 0, which the press
  // handlers reject. Digits are read up to the first other character, so "Kind-2b" gives 2.
  if (!button) return 0;
  const std::string& name = button->name();
  const size_t at = name.find(separator);
  std::int32_t number = 0;
  if (at != std::string::npos) std::from_chars(name.data() + at + 1, name.data() + name.size(), number);
  return number;
}

} // namespace

void ShowChosenButton(wb::Object* row, const std::string& chosen) {
  if (!row) return;
  for (size_t i = 0; i < row->child_count(); ++i) {
    wb::Object* button = row->child(i);
    // Whole names are compared, so "Category_1" does not light up "Category_10". The rest of the
    // row is recoloured too, which is how the button chosen before turns plain.
    const bool is_chosen = button->name() == chosen;
    if (auto* image = button->get_component<wb::Image>()) image->set_color(is_chosen ? k_chosen : k_plain);
    if (wb::Object* label = button->find_child("Text"))
      if (auto* text = label->get_component<wb::Text>()) text->set_color(is_chosen ? k_light_text : k_dark_text);
  }
}

void WorksheetMaker::bind(wb::ClassBinder<WorksheetMaker>& c) {
  c.field("categoryButtons", &WorksheetMaker::categoryButtons);
  c.field("kindButtons", &WorksheetMaker::kindButtons);
  c.field("paperButtons", &WorksheetMaker::paperButtons);
  c.field("imgPreview", &WorksheetMaker::imgPreview);
  c.field("txtMessage", &WorksheetMaker::txtMessage);
  c.method("onCategoryClick", &WorksheetMaker::onCategoryClick);
  c.method("onKindClick", &WorksheetMaker::onKindClick);
  c.method("onPaperClick", &WorksheetMaker::onPaperClick);
  c.method("onPrintClick", &WorksheetMaker::onPrintClick);
  c.method("onSaveClick", &WorksheetMaker::onSaveClick);
}

void WorksheetMaker::on_start() {
  // Replaces the header's A4 before ShowChoices below draws the first preview.
  selectedPaper = DefaultPaper();
  // The buttons are named after the categories of the catalogue; one it does not have is hidden.
  if (wb::Object* row = categoryButtons.get()) {
    const CategoryController* catalogue = CategoryController::Instance();
    for (size_t i = 0; i < row->child_count(); ++i) {
      wb::Object* button = row->child(i);
      const std::int32_t id = NumberOf(button, '_');
      const std::string name = catalogue ? catalogue->getCategoryNameFromId(id) : std::string();
      // The family's own words are accepted by their id alone, without being looked up in the
      // catalogue's list. Without a catalogue no category is known and the whole row is hidden.
      const bool known =
          catalogue && (id == CategoryController::k_our_words_id ||
                        std::any_of(catalogue->lstCategoriesDetails.begin(), catalogue->lstCategoriesDetails.end(),
                                    [id](const auto& category) { return category.Id == id; }));
      // The family's own words are offered while there are some.
      const bool empty =
          catalogue && id == CategoryController::k_our_words_id && catalogue->getCategoryDataFromName(name).empty();
      button->set_active(known && !empty);
      if (wb::Object* label = button->find_child("Text"))
        if (auto* text = label->get_component<wb::Text>()) text->set_text(name);
    }
  }
  ShowChoices();
}

PageDocument WorksheetMaker::MakeSheets() const {
  WorksheetRequest request;
  request.kind = selectedKind;
  request.paper = selectedPaper;
  // The seed depends on the category alone, so the preview, the print and the saved file of one
  // choice are requested with the same seed.
  request.seed = static_cast<std::uint32_t>(selectedCategoryId);
  if (const CategoryController* catalogue = CategoryController::Instance()) {
    request.category = catalogue->getCategoryNameFromId(selectedCategoryId);
    for (const std::string& written : catalogue->getCategoryDataFromName(request.category)) {
      const std::string word(wb::trim(written));
      if (word.empty()) continue;
      // A family picture wins over the catalogue's own. A word with neither still goes on the
      // sheet request, with an empty picture.
      std::optional<wb::Picture> picture = catalogue->GetFamilyPicture(word);
      if (!picture) picture = catalogue->GetSpriteFromSpriteName(CommonWords_Mode::PictureName(request.category, word));
      request.words.push_back({word, picture ? std::move(*picture) : wb::Picture()});
    }
  }
  return WorksheetPages::Make(request);
}

void WorksheetMaker::ShowChoices() {
  ShowChosenButton(categoryButtons.get(), "Category_" + std::to_string(selectedCategoryId));
  // The names count from 1 and the enum from 0: "Kind-3" is stored as 2 by onKindClick and becomes
  // "Kind-3" again here.
  ShowChosenButton(kindButtons.get(), "Kind-" + std::to_string(static_cast<int>(selectedKind) + 1));
  ShowChosenButton(paperButtons.get(), selectedPaper == Paper::Letter ? "Paper-2" : "Paper-1");
  if (wb::Image* preview = imgPreview.get()) preview->set_picture(PageOutput::Preview(MakeSheets(), 0, 1.6));
}

void WorksheetMaker::onCategoryClick(wb::Object* pressed) {
  const std::int32_t id = NumberOf(pressed, '_');
  // The id is tested first, so a button without a usable number never reaches PressButton and the
  // choice stays.
  if (id <= 0 || !PressButton(pressed)) return;
  selectedCategoryId = id;
  Tell("");
  ShowChoices();
}

void WorksheetMaker::onKindClick(wb::Object* pressed) {
  const std::int32_t kind = NumberOf(pressed, '-');
  // The range must be checked before the cast below, which would turn any number into a
  // WorksheetKind.
  if (kind < 1 || kind > 3 || !PressButton(pressed)) return;
  selectedKind = static_cast<WorksheetKind>(kind - 1);
  Tell("");
  ShowChoices();
}

void WorksheetMaker::onPaperClick(wb::Object* pressed) {
  const std::int32_t paper = NumberOf(pressed, '-');
  if (paper < 1 || paper > 2 || !PressButton(pressed)) return;
  selectedPaper = paper == 2 ? Paper::Letter : Paper::A4;
  Tell("");
  ShowChoices();
}

void WorksheetMaker::onPrintClick(wb::Object* pressed) {
  // The sheets are made when the delay ends, not at the press, so a choice changed within those
  // 0.3 s is the one printed.
  if (PressButton(pressed)) invoke("Print", k_action_delay, [this] { Print(); });
}

void WorksheetMaker::onSaveClick(wb::Object* pressed) {
  if (PressButton(pressed)) invoke("Save", k_action_delay, [this] { Save(); });
}

void WorksheetMaker::Print() { Tell(PageOutput::Print(MakeSheets())); }

void WorksheetMaker::Save() {
  // Held in a local because the title must come from the same document that is saved.
  const PageDocument sheets = MakeSheets();
  Tell(PageOutput::Save(sheets, sheets.title()));
}

void WorksheetMaker::Tell(const std::string& message) {
  if (wb::Text* text = txtMessage.get()) text->set_text(message);
}
