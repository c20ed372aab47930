// The score bar of the in-game screen: star markers and the count-up of the shown score.
#include <algorithm>

#include "eng/core/object.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/item_goal.hpp"
#include "game/level/level_ui.hpp"

namespace {
constexpr float kStarTrack = 91;  // the track's length in layout units
}

// The last entry is taken as the top of the bar, so thresholds must come in ascending order. With
// 1000, 2000 and 4000 the second marker sits at 2000 / 4000 x 91 = 45.5 units, times m_barUnits.
void GamePad::UpdateStarLimit(std::vector<std::uint32_t> starLimit) {
  m_totalScore = starLimit.empty() ? 0 : starLimit.back();
  for (std::size_t i = 0; i < m_sliderStar.size(); ++i) {
    SliderStar* star = m_sliderStar[i].get();
    if (!star) continue;
    star->object()->setActive(i < starLimit.size());
    if (i >= starLimit.size()) continue;
    star->SetPoint(starLimit[i]);
    // A marker that shares the top threshold keeps its place too, and a top of 0 must not reach
    // the division below.
    if (starLimit[i] == m_totalScore || m_totalScore == 0) continue;
    eng::Vec2 p = star->object()->anchoredPosition();
    p.x = static_cast<float>(starLimit[i]) / static_cast<float>(m_totalScore) * kStarTrack * m_barUnits;
    star->object()->setAnchoredPosition(p);
  }
  // Spreading reads the final places and visibility of the markers, so it has to follow the loop.
  SpreadStars();
}

// From the top marker down, each shown marker keeps m_starGap below the one above it.
void GamePad::SpreadStars() {
  float above = 0;
  bool first = true;
  for (std::size_t i = m_sliderStar.size(); i-- > 0;) {
    SliderStar* star = m_sliderStar[i].get();
    if (!star || !star->object()->activeSelf()) continue;
    eng::Vec2 p = star->object()->anchoredPosition();
    // The comparison uses the neighbour's place after its own move, so a shift carries on down:
    // with a gap of 20, markers at 60, 80 and 91 end at 51, 71 and 91.
    if (!first && p.x > above - m_starGap) p.x = std::max(0.f, above - m_starGap);
    star->object()->setAnchoredPosition(p);
    above = p.x;
    first = false;
  }
}

void GamePad::RefreshScore(std::uint32_t changeTo) {
  // A stopped routine does not reach its last line, so the flag is cleared here as well.
  m_countUp.stop();
  m_counting = false;
  eng::Image* bar = m_scoreSlider.get();
  if (changeTo == 0) {
    if (bar) bar->fillAmount = 0;
    m_preScore = 0;
    level_ui::SetText(lab_Score, "0");
  } else {
    // A score of 1500 against a top of 4000 fills 0.375; with no top threshold a non-zero score
    // fills the whole bar.
    if (bar)
      bar->fillAmount = m_totalScore == 0 || changeTo >= m_totalScore
                            ? 1.0f
                            : static_cast<float>(changeTo) / static_cast<float>(m_totalScore);
    if (object()->activeInHierarchy()) {
      // Raised before the start, so that the routine's own reset comes after it.
      m_counting = true;
      m_countUp = startRoutine(CountScore(changeTo));
    } else {
      m_preScore = changeTo;  // nothing counts on a hidden screen
      level_ui::SetText(lab_Score, std::to_string(m_preScore));
    }
  }
  for (auto& w : m_sliderStar)
    if (SliderStar* s = w.get()) s->Light(changeTo != 0 && changeTo >= s->m_scorePoint);
}

eng::Routine GamePad::CountScore(std::uint32_t target) {
  while (m_preScore < target) {
    m_preScore += 1;
    level_ui::SetText(lab_Score, std::to_string(m_preScore));
    co_await eng::nextFrame();
  }
  m_counting = false;
}
