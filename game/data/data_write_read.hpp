// DataWriteRead: the file side of the save store. One record per file, as JSON text that
// is pure ASCII (\uXXXX escapes), scrambled with Encry, written as a UTF-8 file with a
// byte-order mark. Files are replaced atomically: a failed write leaves the old file.
//
//   DataWriteRead io(dir + "/", Encry());
//   io.SaveJson("DAT_PLAYER_INFO", jsonText, true);
//   DataWriteRead::Read r = io.ReadJson("DAT_PLAYER_INFO", true);  // Missing, Ok or Damaged
//
// The folder is created on the first write (private, 0700), so a run that changes
// nothing writes nothing. Files are 0600.
//
// Frame-end writing (SetDeferred(true), the running game): SaveJson only notes the write,
// and Flush() makes the noted writes in the order the game made them, a record saved
// again before any other record once with its newest bytes. A crash between two writes
// so leaves states the game had one after the other (the star counter never ahead of the
// level record it counts). A record that others count from (SetCountedFrom: the level
// record, whose gained stars the player record counts) is written once a frame, at its
// first noted place with its newest bytes: it may land ahead of its counters, which the
// load mends (the pending stars are counted), never behind them. A record saved again with
// the bytes of its last noted write adds no write. A record whose bytes equal what the
// file already holds is not written at all. Otherwise every SaveJson writes at once.
// Main thread only; writes are synchronous.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/platform/files.hpp"
#include "game/data/encry.hpp"

// File bytes <-> record text, shared by the game, savetool and the fuzz targets.
namespace data_file {
inline constexpr std::string_view kBom = "\xEF\xBB\xBF";
// BOM + the scrambled bytes of `jsonText` with its content check (record_check.hpp);
// not scrambled when isEncry is false.
std::string Encode(std::string_view jsonText, const Encry& encry, bool isEncry = true);
// The record text of a file's bytes, its check removed; nullopt with `problem` set when
// the bytes do not unscramble to printable ASCII (a damaged file, or one written with
// another key) or the check does not match.
std::optional<std::string> Decode(std::string_view fileBytes, const Encry& encry, std::string* problem,
                                  bool isEncry = true);
// The unscrambled text as the file holds it, check and all, without judging the check
// (for looking at a damaged file); nullopt as Decode when it is not printable ASCII.
std::optional<std::string> Unscramble(std::string_view fileBytes, const Encry& encry, std::string* problem,
                                      bool isEncry = true);
}  // namespace data_file

class DataWriteRead {
 public:
  struct Read {
    enum class Status { Missing, Ok, Damaged };
    Status status = Status::Missing;
    std::string text;     // the record text when Ok
    std::string problem;  // why it is Damaged
  };

  DataWriteRead(std::string savePath, Encry encry);

  const std::string& savePath() const { return m_savePath; }  // ends with "/"
  // Writes `jsonText` as `fileName` and rotates its generations (save_generations.hpp);
  // false (old file kept, reason logged) on failure. A record that failed stays pending
  // until a later write of it or RetryUnsaved() succeeds.
  bool SaveJson(const std::string& fileName, std::string_view jsonText, bool isEncry);
  bool HasUnsaved() const { return !m_unsaved.empty(); }
  void SetDeferred(bool deferred) { m_deferred = deferred; }
  bool Deferred() const { return m_deferred; }
  // Makes the writes noted since the last flush; true when all were written.
  bool Flush();
  bool HasPending() const { return !m_pending.empty(); }
  // The records the next Flush() writes, in its order.
  std::vector<std::string> PendingRecords() const;
  // Marks `fileName` as a record others count from (see the top of this file).
  void SetCountedFrom(const std::string& fileName) { m_countedFrom.insert(fileName); }
  // Writes every pending record again; true when none is left pending.
  bool RetryUnsaved();
  // Puts the bytes of `fileName`'s generation back as the record (generations unchanged);
  // false when that generation is missing or the write failed (then it stays pending).
  bool RestoreGeneration(const std::string& fileName, int generation);
  Read ReadJson(const std::string& fileName, bool isEncry) const;
  // Renames a damaged file to "<name>.corrupt-N"; returns the new path (empty on failure).
  std::string MoveAside(const std::string& fileName) const;

  bool WriteTo(std::string_view content, const std::string& path);
  // The whole file without its byte-order mark; refused when it is not a regular file or
  // too large to be a record.
  static eng::files::FileRead ReadFrom(const std::string& path);

 private:
  bool WriteRecord(const std::string& fileName, const std::string& fileBytes);
  bool NoteCountedFrom(const std::string& fileName, std::string fileBytes);
  // Whether the record's file already holds exactly these bytes (and no failed write waits).
  bool OnDisk(const std::string& fileName, const std::string& fileBytes) const;

  std::string m_savePath;
  Encry m_Encry;
  std::map<std::string, std::string> m_unsaved;  // file name -> the bytes it should hold
  bool m_deferred = false;
  std::vector<std::pair<std::string, std::string>> m_pending;  // noted writes in the order made (a run of one record is one)
  std::set<std::string> m_countedFrom;                        // records written once a frame, first
  mutable std::map<std::string, std::string> m_onDisk;         // file name -> bytes last read or written
};
