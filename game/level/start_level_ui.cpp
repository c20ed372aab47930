/*
 * Fills a plain window with a fixed title, wires its start button and shows a row of stars.
 */
#include "game/level/start_level_ui.hpp"

#include "eng/ui/button.hpp"
#include "eng/ui/text.hpp"

void StartLevelUI::describe(eng::FieldList<StartLevelUI>& f) {
  f.inherit<BaseUI>()
      .field("levelTxt", &StartLevelUI::levelTxt)
      .field("stars", &StartLevelUI::stars)
      .field("startBtn", &StartLevelUI::startBtn);
}

void StartLevelUI::OnInitView() {
  if (eng::Text* t = levelTxt.get()) t->setText("LEVEL_1");
  AddClick(startBtn.get(), nullptr, 1005);
}

void StartLevelUI::InitStars(int star) {
  // With three star objects and star = 2, indexes 0 and 1 go on and index 2 goes off.
  for (int i = 0; i < int(stars.size()); ++i)
    if (eng::Object* s = stars[i].get()) s->setActive(i < star);
}
