#pragma once

#include "pages/page_document.h"
#include "pages/paper.h"

#include <string>
#include <vector>

// What the seen-and-heard report prints: per category each word with its counts and the parent's
// two ticks, and the minutes of play of the last days.
struct ReportWordLine {
  std::string word;
  int seen = 0;
  int heard = 0;
  bool understands = false;
  bool says = false;
};

struct ReportCategory {
  std::string name;
  std::vector<ReportWordLine> words;
};

struct ReportDay {
  std::string label; // as the chart names the day, "3/3"
  int minutes = 0;
};

struct ReportSheet {
  std::string child;
  std::string madeOn; // the date the report was made
  std::vector<ReportCategory> categories;
  std::vector<ReportDay> days; // oldest first
};

class ReportPages {
public:
  static PageDocument Make(const ReportSheet& sheet, Paper paper);
};
