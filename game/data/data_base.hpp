// DataBase<T>: holds one saved record and keeps its file in step with it.
//
//   holder.Init("DAT_PLAYER_INFO", io);  // loads the file, or defaults when there is none
//   holder.data.nick = "Ann"; holder.SaveInfo();
//
// Loading: a missing file gives a new record with its defaults and writes nothing until
// the first save. Anything at the path that is not a regular file of a sane size, or that
// cannot be unscrambled or parsed (nesting is bounded too), is moved aside
// ("<file>.corrupt-N"), the fault is logged as an error, and the defaults are used.
// Saving rewrites the whole file at once (atomically); a failed write is logged and the
// record in memory stays the truth.
#pragma once
#include <string>

#include "eng/core/log.hpp"
#include "game/data/data_records.hpp"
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
    DataWriteRead::Read r = m_DataWriteRead->ReadJson(SAVE_JSON_PATH, true);
    std::string problem = r.problem;
    if (r.status == DataWriteRead::Read::Status::Ok && FromJsonText(r.text, data, &problem)) return;
    if (r.status != DataWriteRead::Read::Status::Missing) SetAside(problem);
    MakeDefault();
  }

  // Replaces the record with one parsed from plain JSON (not unscrambled, not saved).
  bool LoadServerInfo(const std::string& json) {
    std::string problem;
    if (FromJsonText(json, data, &problem)) return true;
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
  void SetAside(const std::string& problem) {
    const std::string path = m_DataWriteRead->savePath() + SAVE_JSON_PATH;
    const std::string aside = m_DataWriteRead->MoveAside(SAVE_JSON_PATH);
    eng::log::error("data file " + path + " is unreadable (" + problem + "); " +
                    (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside) +
                    ", starting from defaults");
  }
};
