/*
 * Shows the word report of the current child and hands it to print or save. on_start cuts the
 * catalogue's words into pages once; ShowPage and ShowChart then rebuild their rows and bars from
 * copies of a template, destroying the earlier copies first, so both can be called again at will.
 * Counts are read from WordReport at each drawing and are not kept here, which is why clearing the
 * report needs just a redraw. Printing and saving build a separate ReportSheet from the catalogue,
 * independent of the page on view.
 */
#include "parents/report_card.h"

#include "app/game_ui_controller.h"
#include "engine/core/translation.h"
#include "learning/category_controller.h"
#include "navigation/button_press.h"
#include "parents/page_output.h"
#include "profiles/multi_user_controller.h"
#include "profiles/word_report.h"

#include "engine/core/class_binder.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace {

// A missing parent, child or Text component is passed over silently, so a row template may leave
// out a label.
void SetText(wb::Object* parent, const char* child, const std::string& text) {
  wb::Object* label = parent ? parent->find_child(child) : nullptr;
  if (auto* shown = label ? label->get_component<wb::Text>() : nullptr) shown->set_text(text);
}

// Removes what an earlier showing copied from original under parent.
void DestroyCopies(wb::World& world, wb::Object* parent, const wb::Object* original) {
  for (size_t i = 0; parent && i < parent->child_count(); ++i)
    if (parent->child(i) != original && !parent->child(i)->is_destroyed()) world.destroy(*parent->child(i));
}

// Day before month, without padding or year: the fifth of March reads "5/3".
std::string DayLabel(const LocalDateTime& day) { return std::to_string(day.day) + "/" + std::to_string(day.month); }

// The last k_chart_days days up to today, oldest first.
std::vector<LocalDateTime> ChartDays() {
  // The clock is read once, so the days stay consecutive even if midnight passes during the loop.
  // With 28 days, back runs from 27 to 0: on 28 March the list starts at 1 March. It is never
  // empty, which front, back and max_element in ShowChart rely on.
  const LocalDateTime now = MultiUserController::GetCurrentDateTime();
  std::vector<LocalDateTime> days;
  for (int back = ReportCard::k_chart_days - 1; back >= 0; --back)
    days.push_back(LocalDateTime::FromWallSeconds(now.WallSeconds() - std::int64_t{back} * 86400));
  return days;
}

// The category's words as the cards show them: trimmed, blanks left out.
std::vector<std::string> WordsOf(const CategoryController& catalogue, const std::string& category) {
  // The trimmed word is also the key under which counts are looked up and ticks stored, so rows
  // and printed sheet must both take their words from here.
  std::vector<std::string> words;
  for (const std::string& written : catalogue.getCategoryDataFromName(category))
    if (std::string word(wb::trim(written)); !word.empty()) words.push_back(std::move(word));
  return words;
}

} // namespace

void ReportCard::bind(wb::ClassBinder<ReportCard>& c) {
  c.field("txtTitle", &ReportCard::txtTitle);
  c.field("txtStatus", &ReportCard::txtStatus);
  c.field("txtCategory", &ReportCard::txtCategory);
  c.field("rows", &ReportCard::rows);
  c.field("rowTemplate", &ReportCard::rowTemplate);
  c.field("bars", &ReportCard::bars);
  c.field("barTemplate", &ReportCard::barTemplate);
  c.field("txtChartFrom", &ReportCard::txtChartFrom);
  c.field("txtChartTo", &ReportCard::txtChartTo);
  c.field("txtMessage", &ReportCard::txtMessage);
  c.field("confirmClear", &ReportCard::confirmClear);
  c.method("onPreviousClick", &ReportCard::onPreviousClick);
  c.method("onNextClick", &ReportCard::onNextClick);
  c.method("onPrintClick", &ReportCard::onPrintClick);
  c.method("onSaveClick", &ReportCard::onSaveClick);
  c.method("onClearClick", &ReportCard::onClearClick);
  c.method("onClearYesClick", &ReportCard::onClearYesClick);
  c.method("onClearNoClick", &ReportCard::onClearNoClick);
}

std::string ReportCard::ChildName() const {
  const MultiUserController* store = MultiUserController::Instance();
  return store ? store->CurrentActiveChildName : std::string();
}

void ReportCard::on_start() {
  if (wb::Text* title = txtTitle.get()) title->set_text(wb::tr_format("Seen and heard: {}", ChildName()));
  if (wb::Text* status = txtStatus.get())
    status->set_text(WordReport::IsOn() ? wb::tr("Counted while \"Keep a report\" is on.")
                                        : wb::tr("Not counting now: \"Keep a report\" is off."));
  if (wb::Object* confirm = confirmClear.get()) confirm->set_active(false);
  // Has to come before ShowPage, which draws from pages and shownPage.
  MakePages();
  ShowPage();
  ShowChart();
}

void ReportCard::MakePages() {
  pages.clear();
  const CategoryController* catalogue = CategoryController::Instance();
  // Leaves pages empty, which ShowPage answers with "No words".
  if (!catalogue) return;
  for (const CategoryController::CategoriesDetails& category : catalogue->lstCategoriesDetails) {
    const std::vector<std::string> words = WordsOf(*catalogue, category.Name);
    // Twelve words give the ranges 0 to 5, 5 to 10 and 10 to 12, the last cut short by min. A
    // category without words gets no page.
    for (size_t first = 0; first < words.size(); first += k_rows_per_page) {
      const size_t last = std::min(first + k_rows_per_page, words.size());
      pages.push_back({category.Name, std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(first),
                                                               words.begin() + static_cast<std::ptrdiff_t>(last))});
    }
  }
  // The card opens on the category played last.
  const GameUIController* ui = GameUIController::Instance();
  const std::string last = ui ? catalogue->getCategoryNameFromId(ui->SelectCategogyId) : std::string();
  const auto first_of_last =
      std::find_if(pages.begin(), pages.end(), [&](const Page& page) { return page.category == last; });
  // Falls back to the first page when nothing was found, as with no game controller or a last
  // category that has no words.
  shownPage = first_of_last == pages.end() ? 0 : static_cast<size_t>(first_of_last - pages.begin());
}

void ReportCard::ShowPage() {
  wb::Object* parent = rows.get();
  if (!parent) return;
  // Done before the check for empty pages, so that old rows go in that case too.
  DestroyCopies(world(), parent, rowTemplate.get());
  if (pages.empty()) {
    if (wb::Text* category = txtCategory.get()) category->set_text(wb::tr("No words"));
    return;
  }
  // Needs shownPage below pages.size(); MakePages and the two arrow handlers keep it there.
  const Page& page = pages[shownPage];
  // "Fruits 2/3": the page within its category.
  size_t of = 0, at = 0;
  // With Fruits on pages 2 to 4 and shownPage 3, of counts up to 3, while at stops following it at
  // page 3 and stays 2.
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i].category == page.category) {
      ++of;
      if (i <= shownPage) at = of;
    }
  // A category that fits on one page shows its name without a number.
  if (wb::Text* category = txtCategory.get())
    category->set_text(of > 1 ? page.category + " " + std::to_string(at) + "/" + std::to_string(of) : page.category);
  for (size_t i = 0; i < page.words.size(); ++i) AddRow(page.category, page.words[i], i);
}

void ReportCard::AddRow(const std::string& category, const std::string& word, size_t index) {
  wb::Object* original = rowTemplate.get();
  wb::Object* parent = rows.get();
  if (!original || !parent) return;
  wb::Object& row = world().instantiate(*original, parent);
  row.set_name(word);
  if (auto* rect = row.get_component<wb::RectTransform>())
    rect->set_anchored_position({0.0f, -k_row_height * static_cast<float>(index)});
  // A word with no record yet still gets a row, with the default counts.
  const WordReport::WordCounts counts = WordReport::Find(category, word).value_or(WordReport::WordCounts{});
  SetText(&row, "txt_Word", word);
  SetText(&row, "txt_Seen", std::to_string(counts.seen));
  SetText(&row, "txt_Heard", std::to_string(counts.heard));
  const std::pair<const char*, WordReport::Tick> ticks[] = {{"btn_Understands", WordReport::Tick::Understands},
                                                            {"btn_Says", WordReport::Tick::Says}};
  for (const auto& [name, tick] : ticks) {
    wb::Object* button = row.find_child(name);
    wb::Object* check = button ? button->find_child("Check") : nullptr;
    auto* press = button ? button->get_component<wb::Button>() : nullptr;
    // A template without this button, its Check or its Button component loses this tick; the rest
    // of the row still works.
    if (!check || !press) continue;
    check->set_active(tick == WordReport::Tick::Understands ? counts.understands : counts.says);
    // The handler holds refs, not pointers, because the row may be destroyed when the page
    // changes, and its own copies of both strings. The init-capture of tick is needed since C++17
    // does not let a lambda capture a structured binding by name.
    press->on_click().subscribe([button_ref = button->ref(), check_ref = check->ref(), category, word, which = tick] {
      wb::Object* pressed = button_ref.get();
      wb::Object* mark = check_ref.get();
      if (!pressed || !mark || !PressButton(pressed)) return;
      // The mark's own active flag is the state being flipped. active_self is used because a
      // parent's being hidden must not read as unticked.
      const bool ticked = !mark->active_self();
      mark->set_active(ticked);
      WordReport::SetTick(category, word, which, ticked);
    });
  }
  // Switched on after it is filled, so a template kept inactive still yields visible rows.
  row.set_active(true);
}

void ReportCard::ShowChart() {
  wb::Object* parent = bars.get();
  wb::Object* original = barTemplate.get();
  if (!parent || !original) return;
  DestroyCopies(world(), parent, original);
  const std::vector<LocalDateTime> days = ChartDays();
  std::vector<std::int64_t> minutes;
  for (const LocalDateTime& day : days) minutes.push_back(WordReport::MinutesOn(day));
  // At least 1, so four weeks without play do not divide by zero below.
  const std::int64_t most = std::max<std::int64_t>(1, *std::max_element(minutes.begin(), minutes.end()));
  const auto* area = parent->get_component<wb::RectTransform>();
  const float width = area ? area->rect().width : 360.0f;
  const float slot = width / static_cast<float>(days.size());
  for (size_t i = 0; i < days.size(); ++i) {
    wb::Object& bar = world().instantiate(*original, parent);
    bar.set_name("Bar-" + std::to_string(i + 1));
    // Bars scale to the busiest day: with 60 minutes as the most, 20 minutes give 50 units. One
    // minute would give 2.5 and is raised to 3 so that it can still be seen.
    const float height =
        minutes[i] > 0 ? std::max(3.0f, k_chart_height * static_cast<float>(minutes[i]) / static_cast<float>(most))
                       : 0.0f;
    if (auto* rect = bar.get_component<wb::RectTransform>()) {
      rect->set_size_delta({slot * 0.7f, height});
      // The x is the middle of the day's slot. Half the height as y sets the foot of a bar with a
      // centred pivot on the base line.
      rect->set_anchored_position({slot * (static_cast<float>(i) + 0.5f), height / 2.0f});
    }
    // A day without play keeps its slot but shows no bar.
    bar.set_active(height > 0.0f);
  }
  if (wb::Text* from = txtChartFrom.get()) from->set_text(DayLabel(days.front()));
  if (wb::Text* to = txtChartTo.get()) to->set_text(DayLabel(days.back()));
}

// Walks the catalogue rather than pages, so page cuts do not matter and a category without words
// still gets its empty entry. Without a catalogue the sheet carries just the child, the date and
// the days.
ReportSheet ReportCard::MakeSheet() const {
  ReportSheet sheet;
  sheet.child = ChildName();
  sheet.madeOn = WordReport::DateText(MultiUserController::GetCurrentDateTime());
  if (const CategoryController* catalogue = CategoryController::Instance())
    for (const CategoryController::CategoriesDetails& category : catalogue->lstCategoriesDetails) {
      ReportCategory printed{category.Name, {}};
      for (const std::string& word : WordsOf(*catalogue, category.Name)) {
        const WordReport::WordCounts counts = WordReport::Find(category.Name, word).value_or(WordReport::WordCounts{});
        printed.words.push_back({word, counts.seen, counts.heard, counts.understands, counts.says});
      }
      sheet.categories.push_back(std::move(printed));
    }
  for (const LocalDateTime& day : ChartDays())
    sheet.days.push_back({DayLabel(day), static_cast<int>(WordReport::MinutesOn(day))});
  return sheet;
}

void ReportCard::onPreviousClick(wb::Object* pressed) {
  if (pages.empty() || !PressButton(pressed)) return;
  // shownPage is unsigned, so stepping back from 0 has to be handled apart: it goes to the last
  // page.
  shownPage = shownPage == 0 ? pages.size() - 1 : shownPage - 1;
  ShowPage();
}

void ReportCard::onNextClick(wb::Object* pressed) {
  // The check for empty pages also keeps the modulo below from dividing by zero.
  if (pages.empty() || !PressButton(pressed)) return;
  shownPage = (shownPage + 1) % pages.size();
  ShowPage();
}

void ReportCard::onPrintClick(wb::Object* pressed) {
  if (PressButton(pressed))
    invoke("Print", k_action_delay,
           [this] { Tell(PageOutput::Print(ReportPages::Make(MakeSheet(), DefaultPaper()))); });
}

void ReportCard::onSaveClick(wb::Object* pressed) {
  if (PressButton(pressed))
    invoke("Save", k_action_delay, [this] {
      // Built when the delay is over, not at the press, so the file holds the counts of that
      // moment.
      const PageDocument report = ReportPages::Make(MakeSheet(), DefaultPaper());
      Tell(PageOutput::Save(report, report.title()));
    });
}

void ReportCard::onClearClick(wb::Object* pressed) {
  if (!PressButton(pressed)) return;
  if (wb::Object* confirm = confirmClear.get()) confirm->set_active(true);
}

void ReportCard::onClearYesClick(wb::Object* pressed) {
  if (!PressButton(pressed)) return;
  WordReport::Clear();
  if (wb::Object* confirm = confirmClear.get()) confirm->set_active(false);
  // The pages come from the catalogue, which clearing does not touch, so the same page is drawn
  // again with fresh counts.
  ShowPage();
  ShowChart();
  Tell(wb::tr_format("The report of {} is cleared.", ChildName()));
}

void ReportCard::onClearNoClick(wb::Object* pressed) {
  if (!PressButton(pressed)) return;
  if (wb::Object* confirm = confirmClear.get()) confirm->set_active(false);
}

void ReportCard::Tell(const std::string& message) {
  if (wb::Text* text = txtMessage.get()) text->set_text(message);
}
