// TipsUI: the overlay "Tips" of the tip layer, built at start-up. It shows centre tips
// raised with UIEventID::ShowTip one at a time: a bubble rises 20 units over moveTime and,
// fadeDelayTime after it appeared, fades out over fadeTime (0.5 s up, then 0.3 s of fade
// with the default times); then the oldest waiting tip follows. A request whose text is
// the bubble on show, or a tip already waiting, is dropped, so quick repeated taps show a
// message once. Top, Bottom and Center_ClearTip tips are dropped.
//
// Template (tips/Tips): TipsUI with the anchors m_Top, m_Center, m_Bottom and m_TipItem, a
// hidden bubble (Item_Tip with a CanvasGroup and a Text) that is copied per bubble.
// Item_Tip is the bubble: RefreshShow(param) sets its text and shows it from its anchor.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/ui/tip_param.hpp"

namespace eng {
class CanvasGroup;
class Text;
}

class Item_Tip : public eng::Component {
 public:
  eng::Weak<eng::CanvasGroup> m_Group;
  eng::Weak<eng::Text> m_Content;

  static void describe(eng::FieldList<Item_Tip>& f);
  const Dat_TipParam& Data() const { return data_; }
  void RefreshShow(const Dat_TipParam& param);  // store, set the text, Reset, Show
  void Reset();  // alpha 1, local position zero
  void Show();
  void Hide();

 private:
  Dat_TipParam data_;
};

class TipsUI : public eng::Component {
 public:
  static constexpr float kCenterRise = 20;  // units a centre bubble rises

  eng::Weak<eng::Object> m_Top, m_Center, m_Bottom;
  eng::Weak<Item_Tip> m_TipItem;  // the bubble template
  eng::Weak<Item_Tip> m_CenterTip;
  std::map<TipType, std::deque<Dat_TipParam>> m_tipQueue;
  std::vector<eng::Weak<Item_Tip>> m_TipObjList;  // parked bubbles
  bool m_TopTipIsShow = false, m_CenterTipIsShow = false, m_BottomTipIsShow = false;

  static void describe(eng::FieldList<TipsUI>& f);

  void ShowTips(const Dat_TipParam& param);  // the ShowTip listener
  void ShowCenterTip(const Dat_TipParam& param);
  void ShowTopTip(const Dat_TipParam& param) {}     // kinds the game never shows
  void ShowBottomTip(const Dat_TipParam& param) {}
  Item_Tip* GetCacheItem(eng::Object* parent);
  bool GetNextTip(TipType tipType, Dat_TipParam& out);  // the oldest waiting one, if any
  void ShowNextCenterTip();

 protected:
  void awake() override;      // starts listening to ShowTip
  void onDestroy() override;  // stops
};
