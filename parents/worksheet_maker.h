#pragma once

#include "pages/paper.h"
#include "pages/worksheet_pages.h"

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>

// The worksheet maker of the parents' area: a category, a kind of sheet and a paper size chosen
// with buttons, the first page shown as it will print, and "Print" and "Save" for the PDF.
//
// Buttons carry their choice in their names: "Category_" + the category's id, "Kind-" + 1 (picture
// and word), 2 (match) or 3 (colour-in), "Paper-1" (A4) and "Paper-2" (US Letter). The chosen
// button of each row is drawn filled.
class WorksheetMaker : public wb::Registered<WorksheetMaker> {
public:
  static constexpr float k_action_delay = 0.3f;

  wb::Ref<wb::Object> categoryButtons;
  wb::Ref<wb::Object> kindButtons;
  wb::Ref<wb::Object> paperButtons;
  wb::Ref<wb::Image> imgPreview;
  wb::Ref<wb::Text> txtMessage;

  std::int32_t selectedCategoryId = 1;
  WorksheetKind selectedKind = WorksheetKind::PictureAndWord;
  Paper selectedPaper = Paper::A4;

  void onCategoryClick(wb::Object* pressed);
  void onKindClick(wb::Object* pressed);
  void onPaperClick(wb::Object* pressed);
  void onPrintClick(wb::Object* pressed);
  void onSaveClick(wb::Object* pressed);

  // The sheets of the current choice, from the catalogue's words and pictures.
  PageDocument MakeSheets() const;
  // Shows the choices and the first page again.
  void ShowChoices();

  static void bind(wb::ClassBinder<WorksheetMaker>& c);

protected:
  void on_start() override;

private:
  void Print();
  void Save();
  void Tell(const std::string& message);
};

// Shows the button of row named chosen filled and the others plain; shared by the parents' page
// screens.
void ShowChosenButton(wb::Object* row, const std::string& chosen);
