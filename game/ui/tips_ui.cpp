/*
 * Centre tips pass through one gate, m_CenterTipIsShow: while it is set a new request waits in
 * m_tipQueue or is dropped, otherwise it is shown at once. When a bubble's tween ends, the bubble
 * is parked in m_TipObjList and the next waiting request is pulled, so the flag stays set until
 * the queue runs dry. A new bubble is cloned from m_TipItem only when no parked one is usable.
 */
#include "game/ui/tips_ui.hpp"

#include <algorithm>

#include "eng/core/object.hpp"
#include "eng/core/template.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/text.hpp"
#include "game/core/event_ids.hpp"
#include "game/presentation/tween_manager.hpp"
#include "game/ui/ui_manager.hpp"

// ---- Item_Tip ----

void Item_Tip::describe(eng::FieldList<Item_Tip>& f) {
  f.field("m_Group", &Item_Tip::m_Group).field("m_Content", &Item_Tip::m_Content);
}

void Item_Tip::RefreshShow(const Dat_TipParam& param) {
  data_ = param;
  if (eng::Text* t = m_Content.get()) t->setText(param.content);
  // A reused bubble still has alpha 0 and its raised position from the last run, so both are put
  // back before it becomes active.
  Reset();
  Show();
}

void Item_Tip::Reset() {
  if (eng::CanvasGroup* g = m_Group.get()) g->alpha = 1;
  object()->setLocalPosition({0, 0});
}

void Item_Tip::Show() { object()->setActive(true); }
void Item_Tip::Hide() { object()->setActive(false); }

// ---- TipsUI ----

void TipsUI::describe(eng::FieldList<TipsUI>& f) {
  f.field("m_Top", &TipsUI::m_Top).field("m_Center", &TipsUI::m_Center).field("m_Bottom", &TipsUI::m_Bottom)
      .field("m_TipItem", &TipsUI::m_TipItem);
}

void TipsUI::awake() { UIManager::instance().UIevents.AddEvent(UIEventID::ShowTip, this, &TipsUI::ShowTips); }

void TipsUI::onDestroy() {
  // The manager may already be gone at shutdown, so its existence is checked before the listener
  // is removed.
  if (UIManager::HasInstance()) UIManager::instance().UIevents.RemoveEvent(UIEventID::ShowTip, this, &TipsUI::ShowTips);
}

void TipsUI::ShowTips(const Dat_TipParam& param) {
  switch (param.tipType) {
    case TipType::Center: {
      if (!m_CenterTipIsShow) {
        ShowCenterTip(param);
        return;
      }
      const Item_Tip* shown = m_CenterTip.get();
      // Only the text is compared, so a repeat with other times is dropped too. With A on show,
      // the requests A, B, C, B leave just B and C waiting.
      if (shown && shown->Data().content == param.content) return;
      std::deque<Dat_TipParam>& queue = m_tipQueue[TipType::Center];
      auto same = [&](const Dat_TipParam& p) { return p.content == param.content; };
      if (std::none_of(queue.begin(), queue.end(), same)) queue.push_back(param);
      return;
    }
    case TipType::Top:
      if (!m_TopTipIsShow) ShowTopTip(param);
      return;
    case TipType::Bottom:
      if (!m_BottomTipIsShow) ShowBottomTip(param);
      return;
    default:
      return;
  }
}

void TipsUI::ShowCenterTip(const Dat_TipParam& param) {
  m_CenterTipIsShow = true;
  Item_Tip* tip = GetCacheItem(m_Center.get());
  if (!tip) {
    // With no bubble there is no tween whose end could clear the flag; left set, it would make
    // later centre tips queue up without being shown.
    m_CenterTipIsShow = false;
    return;
  }
  m_CenterTip = tip;
  tip->RefreshShow(param);
  eng::Weak<Item_Tip> bubble(tip);
  TweenManager::instance()
      .SetTween(tip->object())
      .DOLocalMoveY(kCenterRise, param.moveTime)
      .DoCanvasFade(0, param.fadeTime)
      .SetDelay(param.fadeDelayTime)
      .OnComplete([this, bubble] {
        // The bubble is parked before ShowNextCenterTip runs, so the next tip can take this same
        // bubble instead of cloning another.
        if (Item_Tip* t = bubble.get()) {
          t->Hide();
          m_TipObjList.push_back(bubble);
        }
        m_CenterTip.reset();
        ShowNextCenterTip();
      });
}

Item_Tip* TipsUI::GetCacheItem(eng::Object* parent) {
  Item_Tip* tip = nullptr;
  // The last parked bubble is tried first; handles whose bubble has been destroyed are popped and
  // passed over.
  while (!tip && !m_TipObjList.empty()) {
    tip = m_TipObjList.back().get();
    m_TipObjList.pop_back();
  }
  if (tip) {
    tip->object()->setParent(parent);
  } else {
    const Item_Tip* base = m_TipItem.get();
    eng::Object* copy = base ? eng::clone(*base->object(), parent) : nullptr;
    tip = copy ? copy->getComponent<Item_Tip>() : nullptr;
    if (!tip) return nullptr;
  }
  tip->object()->setLocalPosition({0, 0});
  return tip;
}

// On success the tip is moved out of the queue into out; on false, out is left as it was.
bool TipsUI::GetNextTip(TipType tipType, Dat_TipParam& out) {
  auto it = m_tipQueue.find(tipType);
  if (it == m_tipQueue.end() || it->second.empty()) return false;
  out = std::move(it->second.front());
  it->second.pop_front();
  return true;
}

void TipsUI::ShowNextCenterTip() {
  Dat_TipParam next;
  if (GetNextTip(TipType::Center, next)) ShowCenterTip(next);
  else m_CenterTipIsShow = false;
}
