// Shop and Drop tables for tests, written from rows: an offer sells the drop of its own id
// (drop id = offer id) holding the given items.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace shoptest {

struct Offer {
  int id = 1;
  int templet = 1;   // 1 big gold, 2 big wood, 3 small
  int ptype = 1;     // 1 gold, 2 granted
  float price = 100;
  int show = 1;
  int sort = 0;      // 0: the id
  int shelf = 1;
  std::vector<std::pair<int, int>> items{{1, 3}};  // {item id, count}
};

inline std::string ShopTable(const std::vector<Offer>& offers) {
  nlohmann::json rows = nlohmann::json::array();
  for (const Offer& o : offers)
    rows.push_back({{"ID", o.id}, {"Templet", o.templet}, {"Mark", "test"}, {"Name", 40000 + o.id},
                    {"Note", 41000 + o.id}, {"Shelf", o.shelf}, {"Image", "shop_gold_s"}, {"PType", o.ptype},
                    {"Price", o.price}, {"Content", o.id}, {"Show", o.show}, {"Sort", o.sort ? o.sort : o.id},
                    {"Brennik", "Offer" + std::to_string(o.id)}});
  return rows.dump();
}

inline std::string DropTable(const std::vector<Offer>& offers) {
  nlohmann::json rows = nlohmann::json::array();
  for (const Offer& o : offers) {
    nlohmann::json content = nlohmann::json::array();
    for (const auto& [id, num] : o.items) content.push_back({{"id", id}, {"num", num}});
    rows.push_back({{"ID", o.id}, {"Content", content}});
  }
  return rows.dump();
}

}  // namespace shoptest
