// Item_Goal: one goal counter of the in-game screen, or one entry of the goal preview:
// the goal tile's picture, its count and a check mark once met.
// SliderStar: one star marker on the score bar (its threshold, lit star and glow).
//
// Template fields: Item_Goal {m_imgIcon, m_labCount, m_imgGet, m_animator};
// SliderStar {fill, effect}. Animator triggers "Show" and "Shake" when an animator is set.
// tileType -1 marks an empty counter. Not supported: goals of more than one tile kind.
#pragma once
#include <cstdint>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"

class Item_Goal : public eng::Component {
 public:
  eng::Weak<eng::Image> m_imgIcon;
  eng::Weak<eng::Text> m_labCount;
  eng::Weak<eng::Image> m_imgGet;
  eng::Weak<eng::Animator> m_animator;
  int Category = 0;
  int tileType = -1;
  int Count = 0;

  static void describe(eng::FieldList<Item_Goal>& f);
  // Shows the goal: its picture (visible or not), the count as text, no check mark.
  void SetGoal(int category, int type, int count, bool iconVisible);
  void SetEmpty();                 // tileType -1
  void UpdateCount(int count);     // empty text and the check mark at 0 or below
  void ShowIcon(bool visible);
  void Play(const char* trigger);  // "Show", "Shake"
  eng::Vec2 ImageSize() const;
  eng::Object* IconObject() const;
};

class SliderStar : public eng::Component {
 public:
  eng::Weak<eng::Image> fill;
  eng::Weak<eng::Object> effect;
  std::uint32_t m_scorePoint = 0;

  static void describe(eng::FieldList<SliderStar>& f);
  void SetPoint(std::uint32_t threshold);  // records it, switches fill and glow off
  void Light(bool on);
};
