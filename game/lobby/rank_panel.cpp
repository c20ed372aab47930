/*
 * Ranks the player against simulated rivals by star total and paints the result onto a fixed set
 * of line widgets. Building the view loads the lines, then sorts a copy of the saved record into
 * them; after that, each RefreshRankList event recomputes the totals and sorts again. Both paths
 * end in SortByStarCount, which fills the widgets and stores the list if it differs from the
 * record. The widgets must exist before that call, since items is filled only in OnInitView.
 */
#include "game/lobby/rank_panel.hpp"

#include <algorithm>
#include <string>

#include "eng/core/object.hpp"
#include "eng/core/random.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/config/constant.hpp"
#include "game/config/config_manager.hpp"
#include "game/core/asset_manager.hpp"
#include "game/core/saturating.hpp"
#include "game/data/data_manager.hpp"
#include "game/data/record_limits.hpp"
#include "game/ui/ui_manager.hpp"

namespace {

int PlayerStars() {
  const LevelInfo& levels = DataManager::instance().levelInfo;
  return levels.QueryGetStarCount(levels.Level());
}

// A label that is unset or already destroyed is skipped.
void SetText(const eng::Weak<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->setText(text);
}

}  // namespace

// The checks run in order and the first match wins, so a rival far enough behind gets FS even when
// earned is below ChangeNum. With playerStars 30, FWait 10 and FStrategy 8, a rival at 40 gains 0
// and one at 22 gains FS; one at 25 goes on to the ChangeNum check.
int RivalGain(const Dat_RankListItem& rival, int playerStars, int earned, const std::function<int(int total)>& draw) {
  if (rival.starsCount - playerStars >= rival.FWait) return 0;
  if (playerStars - rival.starsCount >= rival.FStrategy) return rival.FS;
  if (rival.ChangeNum > earned) return 0;
  // Saturating sums keep huge weights from overflowing int.
  const int r = draw(AddSaturated(AddSaturated(rival.s1w, rival.s2w), rival.s3w));
  if (r <= rival.s1w) return 1;
  if (r <= rival.s2w) return 2;
  return 3;
}

void ItemRank::describe(eng::FieldList<ItemRank>& f) {
  f.field("img_trophy", &ItemRank::img_trophy)
      .field("img_bg", &ItemRank::img_bg)
      .field("txt_rank", &ItemRank::txt_rank)
      .field("txt_name", &ItemRank::txt_name)
      .field("txt_starCount", &ItemRank::txt_starCount);
}

void RankPanle::describe(eng::FieldList<RankPanle>& f) {
  f.field("Content", &RankPanle::Content).field("myRank", &RankPanle::myRank);
}

void RankPanle::OnInitView() {
  std::vector<Dat_RankListItem> list = DataManager::instance().rankInfo.Leaderboards();
  items.clear();
  // One line per rival of the table and the player's own: a record holding more lines
  // (edited, damaged) is shown up to that many, its best first.
  const std::size_t lines = std::min(list.size(), ConfigManager::instance().Leaderboard.size() + 1);
  if (eng::Object* parent = Content.get())
    for (std::size_t i = 0; i < lines; ++i)
      if (eng::Object* line = AssetManager::instance().LoadTemplate(Constant::BUNDLE_WELCOME, kItemTemplate, parent))
        if (ItemRank* widget = line->getComponent<ItemRank>()) items.push_back(widget);
  SortByStarCount(list);
}

void RankPanle::OnInitEvent() {
  AddEventListenner(UIEventID::RefreshRankList, this, &RankPanle::RefreshLocalRankList);
}

void RankPanle::SortByStarCount(std::vector<Dat_RankListItem>& rankList) {
  // The sort is stable, so lines with equal stars keep the order they came in: a rival that only
  // draws level with the line above does not pass it.
  std::stable_sort(rankList.begin(), rankList.end(),
                   [](const Dat_RankListItem& a, const Dat_RankListItem& b) { return a.starsCount > b.starsCount; });
  for (std::size_t i = 0; i < rankList.size() && i < items.size(); ++i) {
    ItemRank* widget = items[i].get();
    if (!widget) continue;
    const Dat_RankListItem& line = rankList[i];
    if (i <= 2) {
      const std::string place = std::to_string(i);
      if (eng::Image* trophy = widget->img_trophy.get()) {
        trophy->object()->setActive(true);
        trophy->setSprite(Constant::BUNDLE_COMMON, "rankLTrophy_" + place);
      }
      if (eng::Image* bg = widget->img_bg.get()) bg->setSprite(Constant::BUNDLE_COMMON, "rank_bg_" + place);
    }
    widget->object()->setName(line.name);
    SetText(widget->txt_name, line.name);
    SetText(widget->txt_starCount, std::to_string(line.starsCount));
    SetText(widget->txt_rank, std::to_string(i + 1));
    // The player's place reaches myRank only when the player's line falls within the built
    // widgets.
    if (widget->object()->name() == "me") SetText(myRank, std::to_string(i + 1));
  }
  // Written only when the standings changed: a fresh start leaves no save files behind.
  RankInfo& rank = DataManager::instance().rankInfo;
  if (rankList != rank.Leaderboards()) rank.Leaderboards(rankList);
}

void RankPanle::RefreshLocalRankList(int StarCount, const std::vector<Dat_RankListItem>& rankList) {
  std::vector<Dat_RankListItem> list = rankList;
  // Read before the loop, so each rival is measured against the player's new total wherever "me"
  // stands in the list.
  const int player = PlayerStars();
  for (Dat_RankListItem& line : list) {
    if (line.name == "me") {
      line.starsCount = player;
      continue;
    }
    const int gain = RivalGain(line, player, StarCount, [](int total) { return eng::random().range(0, total); });
    line.starsCount = AddSaturated(line.starsCount, gain, 0, record_limits::kMaxCount);
  }
  SortByStarCount(list);
}
