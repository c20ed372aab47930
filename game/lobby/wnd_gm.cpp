/*
 * Wires a developer panel's buttons to direct changes of the player's data. Gold, star and level
 * grants store the change first and raise interface events afterwards, so listeners can read the
 * new value; booster grants raise none.
 */
#include "game/lobby/wnd_gm.hpp"

#include <functional>

#include "game/config/constant.hpp"
#include "game/data/data_manager.hpp"
#include "game/lobby/player_manager.hpp"
#include "game/ui/ui_manager.hpp"

namespace {

// A test panel: its buttons click silently.
void Bind(const eng::Weak<eng::Button>& button, std::function<void()> action) {
  // Clearing first leaves one action per button, so binding again cannot grant twice per click. An
  // unset button is skipped.
  if (eng::Button* b = button.get()) {
    b->onClick.removeAllListeners();
    b->onClick.addListener(std::move(action));
  }
}

void Credit(std::initializer_list<const char*> ids, int num) {
  for (const char* id : ids) DataManager::instance().itemInfo.AddItem(id, num, "GM");
}

void Raise(std::initializer_list<EventId<>> ids) {
  for (EventId<> id : ids) UIManager::instance().UIevents.NotifyEvent(id);
}

}  // namespace

void WndGm::describe(eng::FieldList<WndGm>& f) {
  f.field("m_btnClose", &WndGm::m_btnClose)
      .field("m_btnAddGold", &WndGm::m_btnAddGold)
      .field("m_btnAddHelpProp", &WndGm::m_btnAddHelpProp)
      .field("m_btnAddGameProp", &WndGm::m_btnAddGameProp)
      .field("m_btnAddStar", &WndGm::m_btnAddStar)
      .field("m_btnAddLevel", &WndGm::m_btnAddLevel);
}

void WndGm::OnInitView() {
  Bind(m_btnClose, [this] { Close(); });
  Bind(m_btnAddGold, [this] { AddGold(); });
  Bind(m_btnAddHelpProp, [this] { AddHelpProp(); });
  Bind(m_btnAddGameProp, [this] { AddGameProp(); });
  Bind(m_btnAddStar, [this] { AddStar(); });
  Bind(m_btnAddLevel, [this] { AddLevel(); });
}

void WndGm::Close() { UIManager::instance().RemoveUI("wndgm"); }

void WndGm::AddGold() {
  Credit({"0"}, kGold);
  Raise({UIEventID::ON_ITEM_CHANGE});
}

void WndGm::AddHelpProp() { Credit({"5", "6", "7"}, kBoosters); }

void WndGm::AddGameProp() { Credit({"1", "2", "3", "4"}, kBoosters); }

void WndGm::AddStar() {
  // PlayerManager::Init must have run, because GetStarHelper dereferences the meter created there.
  // AddStar checks the meter at once: at 19 stars one click makes 20, which turns into a chest and
  // leaves 0.
  PlayerManager::instance().GetStarHelper().AddStar(1);
  Raise({UIEventID::PLAYER_STAR_CHANGE, UIEventID::PLAYER_STARCHEST_CHANGE});
}

void WndGm::AddLevel() {
  LevelInfo& level = DataManager::instance().levelInfo;
  level.Level(level.Level() + 1);
  Raise({UIEventID::PLAYER_LEVEL_CHANGE, UIEventID::PLAYER_LEVELCHEST_CHANGE, UIEventID::ON_ITEM_CHANGE});
}
