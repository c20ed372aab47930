/*
 * Moves records between JSON text and the files of the save folder. Saving runs the text through
 * data_file::Encode, then either writes it at once or notes it in m_pending for Flush; both ways
 * end in WriteRecord, and reading reverses the path through ReadFrom and Decode. Three stores of
 * whole file bytes, byte-order mark included, steer this: m_pending holds noted writes in order,
 * m_unsaved holds writes that failed, and m_onDisk holds what a file was last seen to contain.
 * They are compared byte for byte, so bytes put into them must keep the mark.
 */
#include "game/data/data_write_read.hpp"

#include <algorithm>

#include "eng/core/log.hpp"
#include "eng/platform/files.hpp"
#include "game/data/record_check.hpp"
#include "game/data/save_generations.hpp"

namespace data_file {

// The order matters: the check is sealed in before scrambling, and the mark goes on last, so it
// stays readable and takes no part in the key position. Decode undoes the steps in reverse.
std::string Encode(std::string_view jsonText, const Encry& encry, bool isEncry) {
  std::string bytes = record_check::Seal(jsonText);
  if (isEncry) encry.DoEncry(bytes);
  return std::string(kBom) + bytes;
}

std::optional<std::string> Decode(std::string_view fileBytes, const Encry& encry, std::string* problem,
                                  bool isEncry) {
  std::optional<std::string> text = Unscramble(fileBytes, encry, problem, isEncry);
  if (!text) return std::nullopt;
  return record_check::Open(*text, problem);
}

std::optional<std::string> Unscramble(std::string_view fileBytes, const Encry& encry, std::string* problem,
                                      bool isEncry) {
  // The mark may already be gone, as ReadFrom strips it, so both forms are accepted. It has to go
  // before DoEncry: three extra bytes in front would shift the key against the text.
  if (fileBytes.substr(0, kBom.size()) == kBom) fileBytes.remove_prefix(kBom.size());
  std::string text(fileBytes);
  if (isEncry) encry.DoEncry(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool ok = (c >= 32 && c <= 126) || c == '\t' || c == '\n' || c == '\r';
    if (!ok) {
      if (problem)
        *problem = "byte " + std::to_string(i) + " does not unscramble to printable ASCII (damaged, or another key)";
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace data_file

DataWriteRead::DataWriteRead(std::string savePath, Encry encry)
    : m_savePath(std::move(savePath)), m_Encry(std::move(encry)) {
  // Paths are built as m_savePath + fileName with nothing in between, so the folder must end with
  // a slash.
  if (m_savePath.empty() || m_savePath.back() != '/') m_savePath += '/';
}

bool DataWriteRead::SaveJson(const std::string& fileName, std::string_view jsonText, bool isEncry) {
  std::string fileBytes = data_file::Encode(jsonText, m_Encry, isEncry);
  // In deferred mode the return value only says the write was noted; a disk failure shows up in
  // Flush.
  if (!m_deferred) return WriteRecord(fileName, fileBytes);
  // Writes keep the order the game made them in, so a crash between two leaves states the
  // game really had one after the other (the star counter never ahead of the level record
  // it counts); only a record changed again before any other record is noted once.
  // A record saved again with the bytes of its own last noted write adds nothing: the disk
  // would hold the same state at every point between the two.
  if (m_countedFrom.contains(fileName)) return NoteCountedFrom(fileName, std::move(fileBytes));
  // Dropping the record's own last entry first makes the search below find the write before it.
  // With A1, B1, A2 noted, saving A3 gives A1, B1, A3, while saving A1's bytes again leaves just
  // A1, B1.
  if (!m_pending.empty() && m_pending.back().first == fileName) m_pending.pop_back();
  const auto last = std::find_if(m_pending.rbegin(), m_pending.rend(), [&](const auto& p) { return p.first == fileName; });
  if (last != m_pending.rend()) {
    if (last->second != fileBytes) m_pending.emplace_back(fileName, std::move(fileBytes));
    return true;
  }
  // With no earlier noted write of this record, the file itself is the state to compare with.
  if (!OnDisk(fileName, fileBytes)) m_pending.emplace_back(fileName, std::move(fileBytes));
  return true;
}

// A file not yet read or written has no entry and counts as different, so it gets written. The
// m_unsaved test covers a return to the old bytes after a failed write: skipping that save would
// leave the newer, outdated bytes waiting for RetryUnsaved.
bool DataWriteRead::OnDisk(const std::string& fileName, const std::string& fileBytes) const {
  const auto disk = m_onDisk.find(fileName);
  return disk != m_onDisk.end() && disk->second == fileBytes && !m_unsaved.contains(fileName);
}

// Keeps at most one entry per record, at its first place. With L1, P1 noted, saving L2 gives L2,
// P1; saving the bytes the file already holds removes the entry and leaves P1.
bool DataWriteRead::NoteCountedFrom(const std::string& fileName, std::string fileBytes) {
  const auto first = std::find_if(m_pending.begin(), m_pending.end(), [&](const auto& p) { return p.first == fileName; });
  const bool unchanged = OnDisk(fileName, fileBytes);
  if (first == m_pending.end()) {
    if (!unchanged) m_pending.emplace_back(fileName, std::move(fileBytes));
  } else if (unchanged) {
    m_pending.erase(first);
  } else {
    first->second = std::move(fileBytes);
  }
  return true;
}

// A name can appear more than once, as in A, B, A.
std::vector<std::string> DataWriteRead::PendingRecords() const {
  std::vector<std::string> names;
  for (const auto& p : m_pending) names.push_back(p.first);
  return names;
}

bool DataWriteRead::Flush() {
  bool ok = true;
  // Taken first: nothing a write logs can add to the list being walked.
  std::vector<std::pair<std::string, std::string>> pending = std::move(m_pending);
  // A moved-from vector is only guaranteed to be valid, not empty, so it is cleared explicitly.
  m_pending.clear();
  // WriteRecord stands left of && so that it still runs after an earlier failure; a failed record
  // moves to m_unsaved rather than back into m_pending.
  for (const auto& [fileName, bytes] : pending) ok = WriteRecord(fileName, bytes) && ok;
  return ok;
}

bool DataWriteRead::WriteTo(std::string_view content, const std::string& path) {
  std::string dir = path.substr(0, path.find_last_of('/'));
  if (!dir.empty() && !eng::files::exists(dir) && !eng::files::makeDirs(dir)) {
    eng::log::error("cannot create the save folder " + dir);
    return false;
  }
  return eng::files::writeAtomic(path, std::string(data_file::kBom) + std::string(content));
}

// A record that could not be written is kept in memory (newest bytes only) until a later
// write of it, or a retry, gets it to disk.
bool DataWriteRead::WriteRecord(const std::string& fileName, const std::string& fileBytes) {
  // WriteTo puts the mark on itself, so it is cut off here to avoid writing it twice. `fileBytes`
  // must therefore start with it, as Encode's result does.
  const std::string_view body = std::string_view(fileBytes).substr(data_file::kBom.size());
  if (!WriteTo(body, m_savePath + fileName)) {
    m_unsaved[fileName] = fileBytes;
    return false;
  }
  m_unsaved.erase(fileName);
  // Reached only after a successful write, so neither m_onDisk nor the generations take in bytes
  // that failed to reach the file.
  m_onDisk[fileName] = fileBytes;
  save_generations::Rotate(m_savePath, fileName, fileBytes);
  return true;
}

bool DataWriteRead::RetryUnsaved() {
  // Walks a copy, because WriteRecord erases from and assigns to m_unsaved.
  const std::map<std::string, std::string> pending = m_unsaved;
  for (const auto& [fileName, bytes] : pending) WriteRecord(fileName, bytes);
  return m_unsaved.empty();
}

bool DataWriteRead::RestoreGeneration(const std::string& fileName, int generation) {
  eng::files::FileRead file = ReadFrom(m_savePath + save_generations::Name(fileName, generation));
  if (!file.ok()) return false;
  // Calls WriteTo instead of WriteRecord, which would rotate the generations. The bytes go back as
  // stored, without being decoded or checked here.
  if (WriteTo(file.bytes, m_savePath + fileName)) {
    m_onDisk[fileName] = std::string(data_file::kBom) + file.bytes;
    return true;
  }
  m_unsaved[fileName] = std::string(data_file::kBom) + file.bytes;
  return false;
}

eng::files::FileRead DataWriteRead::ReadFrom(const std::string& path) {
  eng::files::FileRead file = eng::files::readRegularFile(path);
  std::string& bytes = file.bytes;
  // A file shorter than the mark simply compares unequal and is left as it is.
  if (bytes.compare(0, data_file::kBom.size(), data_file::kBom) == 0) bytes.erase(0, data_file::kBom.size());
  return file;
}

DataWriteRead::Read DataWriteRead::ReadJson(const std::string& fileName, bool isEncry) const {
  Read r;
  eng::files::FileRead file = ReadFrom(m_savePath + fileName);
  if (file.status == eng::files::FileRead::Status::Missing) return r;
  if (!file.ok()) {
    r.status = Read::Status::Damaged;
    r.problem = std::move(file.problem);
    return r;
  }
  std::optional<std::string> text = data_file::Decode(file.bytes, m_Encry, &r.problem, isEncry);
  if (!text) {
    r.status = Read::Status::Damaged;
    return r;
  }
  r.status = Read::Status::Ok;
  r.text = std::move(*text);
  // Noted only for a record that decoded, with the mark put back so that it can equal Encode's
  // output. A later save of the same content can then be skipped.
  m_onDisk[fileName] = std::string(data_file::kBom) + file.bytes;
  return r;
}

std::string DataWriteRead::MoveAside(const std::string& fileName) const {
  // Once the file is renamed its old bytes are no longer under this name; a kept entry would make
  // OnDisk skip a save of the same bytes.
  m_onDisk.erase(fileName);
  return eng::files::moveAside(m_savePath + fileName);
}
