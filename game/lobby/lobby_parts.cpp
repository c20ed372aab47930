/*
 * Binds the buttons of two lobby parts and sends their clicks on to the UI manager, which opens
 * windows by name.
 */
#include "game/lobby/lobby_parts.hpp"

#include "eng/core/log.hpp"
#include "eng/ui/button.hpp"
#include "game/lobby/lobby_tracking.hpp"
#include "game/ui/ui_manager.hpp"

// ---- MainPageUI ----

void MainPageUI::describe(eng::FieldList<MainPageUI>& f) {
  f.field("rootEffect", &MainPageUI::rootEffect)
      .field("textLevel", &MainPageUI::textLevel)
      .field("boxStar", &MainPageUI::boxStar)
      .field("btnStartGame", &MainPageUI::btnStartGame)
      .field("btnChoseLevel", &MainPageUI::btnChoseLevel);
}

// Runs both steps directly, so the buttons are bound as soon as OnInit returns.
void MainPageUI::OnInit() {
  OnInitView();
  OnInitEvent();
}

void MainPageUI::OnInitView() {
  // The click handlers capture a plain this, so the binding must not be used after the component
  // is gone.
  AddClick(btnStartGame.get(), [this] { ClickStartButton(); }, 1005);
  AddClick(btnChoseLevel.get(), [this] { ClickChoseLevel(); }, 1005);
}

void MainPageUI::ClickChoseLevel() { UIManager::instance().LoadUI("choselevel", Dat_UI_Param(1)); }
void MainPageUI::ClickSettingButton() { UIManager::instance().LoadUI("setting"); }
void MainPageUI::ClickAddGoldButton() { eng::log::error("点击金币增加按钮"); }

// ---- WelComeUI ----

void WelComeUI::describe(eng::FieldList<WelComeUI>& f) { f.field("m_startBattle", &WelComeUI::m_startBattle); }

void WelComeUI::OnInitView() { AddClick(m_startBattle.get(), [this] { ClickStartButton(); }, 1005); }

// The play report goes out before the window is requested; with no hook installed, Track does
// nothing and the window is still requested.
void WelComeUI::ClickStartButton() {
  Track(lobbyTracking().startGame);
  UIManager::instance().LoadUI("startlevel");
}

void WelComeUI::ClickSettingButton() { UIManager::instance().LoadUI("setting"); }
void WelComeUI::ClickAddGoldButton() { eng::log::error("点击金币增加按钮"); }
