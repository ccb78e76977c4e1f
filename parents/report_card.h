#pragma once

#include "pages/report_pages.h"

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

// The report card of the current child: per category, a page of words at a time, each with the
// times its card was seen and its word heard and the parent's two ticks, "understands" and "says";
// the minutes of play of the last four weeks as bars; and buttons to print or save the whole report
// as a PDF and to clear it (after a confirmation). It counts and claims nothing itself: the ticks
// are the parent's answers.
class ReportCard : public wb::Registered<ReportCard> {
public:
  static constexpr size_t k_rows_per_page = 5;
  static constexpr int k_chart_days = 28;
  static constexpr float k_row_height = 76.0f;
  static constexpr float k_chart_height = 150.0f;
  static constexpr float k_action_delay = 0.3f;

  wb::Ref<wb::Text> txtTitle;
  wb::Ref<wb::Text> txtStatus;
  wb::Ref<wb::Text> txtCategory;
  wb::Ref<wb::Object> rows;
  wb::Ref<wb::Object> rowTemplate;
  wb::Ref<wb::Object> bars;
  wb::Ref<wb::Object> barTemplate;
  wb::Ref<wb::Text> txtChartFrom;
  wb::Ref<wb::Text> txtChartTo;
  wb::Ref<wb::Text> txtMessage;
  wb::Ref<wb::Object> confirmClear;

  // One page of the card: a category's words from first on.
  struct Page {
    std::string category;
    std::vector<std::string> words;
  };
  std::vector<Page> pages;
  size_t shownPage = 0;

  void onPreviousClick(wb::Object* pressed);
  void onNextClick(wb::Object* pressed);
  void onPrintClick(wb::Object* pressed);
  void onSaveClick(wb::Object* pressed);
  void onClearClick(wb::Object* pressed);
  void onClearYesClick(wb::Object* pressed);
  void onClearNoClick(wb::Object* pressed);

  // The whole report as it prints: every category, every word.
  ReportSheet MakeSheet() const;
  void ShowPage();
  void ShowChart();

  static void bind(wb::ClassBinder<ReportCard>& c);

protected:
  void on_start() override;

private:
  void MakePages();
  void AddRow(const std::string& category, const std::string& word, size_t index);
  void Tell(const std::string& message);
  std::string ChildName() const;
};
