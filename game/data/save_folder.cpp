/*
 * Lists a save folder with a verdict on its records and generations, and puts a chosen generation
 * back as the record. Both jobs judge bytes with SaveFileReads. RestoreByHand finishes its checks
 * on the names and the generation before it changes anything on disk, so a refused request leaves
 * the folder as it was.
 */
#include "game/data/save_folder.hpp"

#include <algorithm>
#include <filesystem>

#include "eng/platform/files.hpp"
#include "game/config/constant.hpp"
#include "game/data/save_text.hpp"

namespace fs = std::filesystem;
using save_generations::FileName;

std::string SaveFolderOf(const std::string& dir) {
  const std::string nested = (fs::path(dir) / Constant::LOCAL_DATA_PATH).string();
  std::error_code ec;
  // With an error code passed in, a missing path counts as "not a directory" instead of throwing.
  return fs::is_directory(nested, ec) ? nested : dir;
}

std::vector<SaveFolderFile> ListSaveFolder(const std::string& folder, const Encry& encry) {
  std::vector<SaveFolderFile> out;
  std::error_code ec;
  // An error while stepping ends the loop, and the entries gathered so far are returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    SaveFolderFile f;
    f.file = it->path().filename().string();
    f.name = save_generations::Classify(f.file);
    // Other files and those set aside are listed unread, so their reads stays false with no
    // problem text.
    const bool checked = f.name.kind == FileName::Kind::Record || f.name.kind == FileName::Kind::Generation;
    if (checked) {
      std::optional<std::string> bytes = it->is_regular_file(ec) ? eng::files::read(it->path().string()) : std::nullopt;
      // A generation is checked as its record: "DAT_LEVEL_INFO.gen-2" is read as DAT_LEVEL_INFO.
      if (!bytes) f.problem = "cannot be read as a file";
      else f.reads = SaveFileReads(*bytes, f.name.record, encry, &f.problem);
    }
    out.push_back(std::move(f));
  }
  // Directory iteration has no set order.
  std::sort(out.begin(), out.end(), [](const SaveFolderFile& a, const SaveFolderFile& b) { return a.file < b.file; });
  return out;
}

bool RestoreByHand(const std::string& folder, const std::string& record, int generation, const Encry& encry,
                   std::string* problem, std::string* done) {
  auto fail = [&](std::string why) {
    if (problem) *problem = std::move(why);
    return false;
  };
  // "DAT_ITEM_INFO.gen-1" is refused here, since it classifies as a generation.
  if (save_generations::Classify(record).kind != FileName::Kind::Record) return fail(record + " is not a record name");
  if (generation < 1 || generation > save_generations::kCount)
    return fail("a generation is 1 to " + std::to_string(save_generations::kCount));
  const std::string recordPath = (fs::path(folder) / record).string();
  const std::string genName = save_generations::Name(record, generation);
  std::optional<std::string> bytes = eng::files::read((fs::path(folder) / genName).string());
  if (!bytes) return fail("there is no " + genName + " in " + folder);
  std::string why;
  if (!SaveFileReads(*bytes, record, encry, &why)) return fail(genName + " does not read: " + why);
  std::string report;
  if (std::optional<std::string> current = eng::files::read(recordPath)) {
    // A record equal to any of its generations already has a copy, so it may be overwritten. A
    // generation that cannot be read gives nullopt and never matches.
    bool isAGeneration = false;
    for (int n = 1; n <= save_generations::kCount; ++n)
      isAGeneration = isAGeneration ||
                      eng::files::read((fs::path(folder) / save_generations::Name(record, n)).string()) == current;
    if (!isAGeneration) {
      const std::string aside = eng::files::moveAside(recordPath);
      // Stops before the write below, which would replace the only copy of these bytes.
      if (aside.empty()) return fail("cannot move the record in place aside");
      report = "kept the record in place as " + fs::path(aside).filename().string() + "; ";
    }
  }
  // The generations are not rotated: after restoring gen-2, the record and gen-2 hold the same
  // bytes and gen-1 stays.
  if (!eng::files::writeAtomic(recordPath, *bytes)) return fail("cannot write " + recordPath);
  if (done) *done = report + "restored " + record + " from " + genName;
  return true;
}
