// The lobby's leaderboard page: the player ("me") against the computer-run rivals of the
// Leaderboard table, by total stars, kept in the rank record.
//
// RankPanle (on the page's RankRoot): when the lobby is built it makes one "item_Rank"
// line (pack "welcome") per entry of the record under Content and shows them sorted.
// Each time a won level earns stars (RefreshRankList: stars earned, entries) "me" takes
// the player's stars up to the current level and every rival moves by RivalGain; then
// the page sorts and the record is saved (when the standings changed). The first three places get the trophy and
// ground pictures "rankLTrophy_<i>" / "rank_bg_<i>" (pack "common"); myRank shows the
// player's place. Lines keep their widget by position: the count is fixed when built.
#pragma once
#include <functional>
#include <vector>

#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/data/data_records.hpp"
#include "game/ui/component_ui.hpp"

namespace eng {
class Image;
class Text;
}  // namespace eng

// What a rival gains when the player earned `earned` stars and now has `playerStars`;
// `draw(total)` is asked for a number uniform in 0 .. total - 1 (total = s1w + s2w + s3w)
// only when the weighted step is taken.
//   ahead by FWait or more: 0;  behind by FStrategy or more: FS;  ChangeNum > earned: 0;
//   else draw <= s1w: 1, draw <= s2w: 2, otherwise 3 (s2w is not added to s1w).
int RivalGain(const Dat_RankListItem& rival, int playerStars, int earned, const std::function<int(int total)>& draw);

class ItemRank : public eng::Component {
 public:
  eng::Weak<eng::Image> img_trophy, img_bg;
  eng::Weak<eng::Text> txt_rank, txt_name, txt_starCount;
  static void describe(eng::FieldList<ItemRank>& f);
};

class RankPanle : public ComponentUI {
 public:
  static constexpr const char* kItemTemplate = "item_Rank";

  eng::Weak<eng::Object> Content;
  eng::Weak<eng::Text> myRank;
  std::vector<eng::Weak<ItemRank>> items;

  static void describe(eng::FieldList<RankPanle>& f);

  void OnInitView() override;
  void OnInitEvent() override;
  void SortByStarCount(std::vector<Dat_RankListItem>& rankList);
  void RefreshLocalRankList(int StarCount, const std::vector<Dat_RankListItem>& rankList);
};
