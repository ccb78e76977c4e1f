#pragma once

#include "engine/core/object.h"
#include "engine/core/registered.h"

// A small popup of the settings page that only tells something; its close button closes it through
// the screen stack once the press has been seen.
class ParentsInfoPopup : public wb::Registered<ParentsInfoPopup> {
public:
  static constexpr float k_close_delay = 0.5f;

  void onCloseButtonPressed(wb::Object* pressed);
  void Close();

  static void bind(wb::ClassBinder<ParentsInfoPopup>& c);
};

// The report card's content, beside a ParentsInfoPopup that closes it: the current child's report
// entries, newest first, one line each with date, time and text, in the label "Panel/txtEntries";
// a line saying there are none yet when there are none.
class ReportCard : public wb::Registered<ReportCard> {
public:
  // More lines do not fit the card; the oldest are left out.
  static constexpr size_t k_shown_entries = 8;

  static void bind(wb::ClassBinder<ReportCard>& c);

protected:
  void on_start() override;
};
