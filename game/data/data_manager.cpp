/*
 * Loads the five records, repairs disagreements between them, and keeps retrying writes that
 * failed. Stars and grants both follow one scheme: the source record holds a running total, the
 * receiving record holds how much of it was taken over, and only the difference is applied. That
 * makes the repair in Open harmless to repeat. The normal paths, StoreLevelStars and Grant, save
 * the source first, so a stop in between leaves a shortfall that the next Open can see. Once a
 * file service exists, update drives retries and notices frame by frame.
 */
#include "game/data/data_manager.hpp"

#include "eng/core/log.hpp"
#include "eng/platform/files.hpp"
#include "game/config/constant.hpp"
#include "game/core/path_manager.hpp"
#include "game/core/saturating.hpp"
#include "game/data/record_limits.hpp"
#include "game/data/save_flush.hpp"

void DataManager::Init() {
  SingleManager<DataManager>::Init();
  Open(PathManager::instance().WritePath() + "/" + Constant::LOCAL_DATA_PATH + "/");
}

// The holders keep a raw pointer to the file service replaced here, so they must all be
// initialised again below, and no SaveTogether guard may be alive across this call.
void DataManager::Open(const std::string& directory) {
  m_DataWriteRead = std::make_unique<DataWriteRead>(directory, Encry());
  m_DataWriteRead->SetDeferred(FrameEndWrites());
  // The star counter counts from the level record's gained stars; the level record may
  // reach the disk first (the stars are counted at the next load), never after it.
  m_DataWriteRead->SetCountedFrom("DAT_LEVEL_INFO");
  // A kill during a write leaves its temporary file beside the record; it never holds
  // the newest good bytes (the rename did not happen), so it only takes up room.
  if (const int stale = eng::files::removeStaleTemporaries(directory); stale > 0)
    eng::log::info("removed " + std::to_string(stale) + " temporary file(s) of unfinished writes in " + directory);
  playerInfo.Init("DAT_PLAYER_INFO", *m_DataWriteRead);
  itemInfo.Init("DAT_ITEM_INFO", *m_DataWriteRead);
  levelInfo.Init("DAT_LEVEL_INFO", *m_DataWriteRead);
  // Needs both records loaded. A total of 7 gained with 5 counted leaves 2 pending.
  const int pending = levelInfo.StarsGained() - playerInfo.StarsGainedCounted();
  if (pending > 0) {
    eng::log::warning(std::to_string(pending) + " stars of the level record had not reached the star counter; counted now");
    CountPendingStars();
  } else if (pending < 0) {
    // The level record is older than the player record (a generation restored, or
    // defaults): the counter keeps what it holds, and counts again only what the
    // level record gains beyond it, so no star is counted twice.
    eng::log::warning("the level record has gained " + std::to_string(levelInfo.StarsGained()) +
                      " stars, fewer than the star counter holds (" + std::to_string(playerInfo.StarsGainedCounted()) +
                      "); stars are counted again once it gains more");
  }
  // Compares the grant totals of the player and level records with the item ledger, so it has to
  // follow the loading of all three.
  CreditPendingGrants();
  gameSetting.Init("DAT_GAME_SETTING", *m_DataWriteRead);
  // Must precede the rank record's Init, which may build defaults from the level record's stars.
  rankInfo.levelInfo = &levelInfo;
  rankInfo.Init("DAT_RANK_INFO", *m_DataWriteRead);
  m_restored.clear();
  m_lost.clear();
  // A generic lambda, because the holders are instances of different DataBase types with no common
  // base.
  auto note = [this](const auto& holder) {
    if (holder.restored) m_restored.push_back(holder.SAVE_JSON_PATH);
    if (holder.lost) m_lost.push_back(holder.SAVE_JSON_PATH);
  };
  note(playerInfo);
  note(itemInfo);
  note(levelInfo);
  note(gameSetting);
  note(rankInfo);
  m_restoredDue = !m_restored.empty();
  m_lostDue = !m_lost.empty();
}

void DataManager::Tell(DataNotice notice, bool& due) {
  // The flag is cleared only when a listener exists and accepts the notice; otherwise it stays due
  // for the next frame.
  if (due && notify && notify(notice)) due = false;
}

void DataManager::update(float dt) {
  if (!m_DataWriteRead) return;
  if (m_DataWriteRead->HasUnsaved()) {
    // `m_cannotSaveTold` marks the current run of failures as handled, so a lasting failure raises
    // one notice instead of one per frame.
    if (!m_cannotSaveTold) m_cannotSaveDue = m_cannotSaveTold = true;
    // The countdown is full when a failure is first seen, so the first retry comes after
    // kRetrySeconds: with frames of 0.5 s, on the fourth.
    m_retryIn -= dt;
    if (m_retryIn <= 0) {
      m_retryIn = kRetrySeconds;
      m_DataWriteRead->RetryUnsaved();
    }
  }
  // Asked again because the retry above may have succeeded. A notice still waiting is then
  // withdrawn, and a later failure starts with a full countdown.
  if (!m_DataWriteRead->HasUnsaved()) {
    m_cannotSaveTold = m_cannotSaveDue = false;
    m_retryIn = kRetrySeconds;
  }
  Tell(DataNotice::ProgressRestored, m_restoredDue);
  Tell(DataNotice::ProgressLost, m_lostDue);
  Tell(DataNotice::CannotSave, m_cannotSaveDue);
}

void DataManager::onDestroy() {
  // Flush makes the saves still held back; whatever then remains unsaved gets one last attempt.
  if (m_DataWriteRead) m_DataWriteRead->Flush();
  if (m_DataWriteRead && m_DataWriteRead->HasUnsaved()) m_DataWriteRead->RetryUnsaved();
}

bool DataManager::FlushSaves() { return !m_DataWriteRead || m_DataWriteRead->Flush(); }

int DataManager::StoreLevelStars(int level, int mapID, int star) {
  const int gained = levelInfo.UpdateInfo(level, mapID, star);
  // Works from the two totals rather than from `gained`, so a gain left uncounted earlier is
  // included, and nothing is written when the totals agree.
  CountPendingStars();
  return gained;
}

void DataManager::CountPendingStars() {
  const int total = levelInfo.StarsGained();
  const int counted = playerInfo.StarsGainedCounted();
  if (total > counted) playerInfo.CountGainedStars(total - counted, total);
}

// ---- grants ----

GrantTotals& DataManager::GrantsOf(GrantSource source) {
  return source == GrantSource::Player ? playerInfo.data.grants : levelInfo.data.grants;
}

// Writes the whole record, so the cost the caller changed in it goes out together with the grant
// total.
void DataManager::SaveSource(GrantSource source) {
  if (source == GrantSource::Player) playerInfo.SaveInfo();
  else levelInfo.SaveInfo();
}

void DataManager::Grant(GrantSource source, const std::string& label, const ItemCounts& items) {
  // Held until the function returns, so the item saves below fall under the same guard as the
  // source's save.
  SaveTogether together = Together();
  OrderedDict<std::string, int>& granted = GrantsOf(source)[label];
  // Repeated ids add up: 5 and 3 of one item raise its total by 8.
  for (const auto& [id, num] : items) granted[id] = AddSaturated(granted[id], num, 0, record_limits::kMaxCount);
  // Must come before the item changes: in the opposite order a stop could leave items credited
  // with their cost unpaid.
  SaveSource(source);
  for (const auto& [id, num] : items) itemInfo.AddItem(id, num, label);
}

void DataManager::CreditPendingGrants() {
  for (GrantSource source : {GrantSource::Player, GrantSource::Level}) {
    bool raised = false;
    GrantTotals& grants = GrantsOf(source);
    std::vector<std::pair<std::string, std::string>> keys;  // (label, id): the totals change as they are mended
    for (const auto& [label, granted] : grants)
      for (const auto& [id, total] : granted) keys.emplace_back(label, id);
    for (const auto& [label, id] : keys) {
      // The keys were taken from these same totals and none is removed here, so both lookups
      // succeed.
      int& total = *grants.find(label)->find(id);
      const int credited = itemInfo.Ledger(label, id);
      if (total > credited) {
        eng::log::warning(std::to_string(total - credited) + " of item " + id + " granted (" + label +
                          ") had not reached the item record; credited now");
        // AddItem enters the amount under the same label: 50 granted against 30 credited adds 20,
        // the ledger then reads 50, and another run finds nothing to do.
        itemInfo.AddItem(id, total - credited, label);
      } else if (total < credited) {
        eng::log::warning("the item record holds " + std::to_string(credited) + " of item " + id + " from " + label +
                          ", more than its grants (" + std::to_string(total) + "); the grants are raised to it");
        total = credited;
        raised = true;
      }
    }
    // One save covers all the totals raised in this source.
    if (raised) SaveSource(source);
  }
}

DataManager::SaveTogether DataManager::Together() {
  // With saving already deferred the guard does nothing, so a nested one neither flushes early nor
  // ends the deferral of the outer one or of the frame.
  return SaveTogether(m_DataWriteRead && !m_DataWriteRead->Deferred() ? m_DataWriteRead.get() : nullptr);
}

DataManager::SaveTogether::SaveTogether(DataWriteRead* io) : m_io(io) {
  if (m_io) m_io->SetDeferred(true);
}

DataManager::SaveTogether::~SaveTogether() {
  if (!m_io) return;
  // The noted saves are made before direct writing resumes, so a later save cannot overtake them.
  m_io->Flush();
  m_io->SetDeferred(false);
}
