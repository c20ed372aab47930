// DataBase<T>: holds one saved record and keeps its file in step with it.
//
//   holder.Init("DAT_PLAYER_INFO", io);  // loads the file, or defaults when there is none
//   holder.data.nick = "Ann"; holder.SaveInfo();
//
// Loading: a missing file gives a new record with its defaults and writes nothing until
// the first save. Anything at the path that is not a regular file of a sane size, or that
// cannot be unscrambled or parsed (nesting is bounded too), or whose content check
// fails (record_check.hpp), is moved aside
// ("<file>.corrupt-N"), the fault is logged as an error, and the newest generation that
// reads ("<file>.gen-1" .. "-3", save_generations.hpp) is put back in its place
// (`restored`); generations that do not read are moved aside as well, and only when none
// reads are the defaults used. Loaded numbers are clamped to their ranges (record_limits.hpp).
// Saving rewrites the whole file at once (atomically); a failed write is logged, the
// record in memory stays the truth and the file service keeps it pending for a retry.
#pragma once
#include <string>

#include "eng/core/log.hpp"
#include "game/data/data_records.hpp"
#include "game/data/record_limits.hpp"
#include "game/data/save_generations.hpp"
#include "game/data/data_write_read.hpp"

template <class T>
class DataBase {
 public:
  T data;
  std::string SAVE_JSON_PATH;                 // file name
  DataWriteRead* m_DataWriteRead = nullptr;   // not owned; outlives the holder

  virtual ~DataBase() = default;

  void Init(const std::string& savePath, DataWriteRead& dataWriteRead) {
    SAVE_JSON_PATH = savePath;
    m_DataWriteRead = &dataWriteRead;
    LoadLocalInfo();
  }

  virtual void LoadLocalInfo() {
    restored = lost = false;
    DataWriteRead::Read r = m_DataWriteRead->ReadJson(SAVE_JSON_PATH, true);
    std::string problem = r.problem;
    if (r.status == DataWriteRead::Read::Status::Ok && FromJsonText(r.text, data, &problem)) {
      ClampToLimits(data, SAVE_JSON_PATH);
      return;
    }
    if (r.status == DataWriteRead::Read::Status::Missing) {
      MakeDefault();
      return;
    }
    const std::string aside = m_DataWriteRead->MoveAside(SAVE_JSON_PATH);
    const int generation = LoadNewestGeneration();
    if (generation) {
      ClampToLimits(data, SAVE_JSON_PATH);
      m_DataWriteRead->RestoreGeneration(SAVE_JSON_PATH, generation);
      restored = true;
    } else {
      MakeDefault();
      lost = true;
    }
    eng::log::error("data file " + m_DataWriteRead->savePath() + SAVE_JSON_PATH + " is unreadable (" + problem + "); " +
                    (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside) + ", " +
                    (generation ? "restored from " + save_generations::Name(SAVE_JSON_PATH, generation)
                                : std::string("starting from defaults")));
  }

  // True when the last load found the record unreadable and put a generation back.
  bool restored = false;
  // True when the last load found the record and every generation unreadable (defaults).
  bool lost = false;

  // Replaces the record with one parsed from plain JSON (not unscrambled, not saved).
  bool LoadServerInfo(const std::string& json) {
    std::string problem;
    if (FromJsonText(json, data, &problem)) {
      ClampToLimits(data, SAVE_JSON_PATH);
      return true;
    }
    eng::log::error("record for " + SAVE_JSON_PATH + " from the server is unreadable: " + problem);
    return false;
  }

  virtual void SaveInfo() { m_DataWriteRead->SaveJson(SAVE_JSON_PATH, ToJsonText(data), true); }

 protected:
  virtual void MakeDefault() {
    data = T{};
    data.Init(true);
  }

 private:
  // Loads the newest generation that reads; generations that do not are moved aside.
  // Returns its number, or 0 when none reads (data unchanged then).
  int LoadNewestGeneration() {
    for (int n = 1; n <= save_generations::kCount; ++n) {
      const std::string name = save_generations::Name(SAVE_JSON_PATH, n);
      DataWriteRead::Read r = m_DataWriteRead->ReadJson(name, true);
      if (r.status == DataWriteRead::Read::Status::Missing) continue;
      std::string problem = r.problem;
      if (r.status == DataWriteRead::Read::Status::Ok && FromJsonText(r.text, data, &problem)) return n;
      const std::string aside = m_DataWriteRead->MoveAside(name);
      eng::log::error("save generation " + m_DataWriteRead->savePath() + name + " is unreadable too (" + problem +
                      "); " + (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside));
    }
    return 0;
  }
};
