/*
 * Builds, recognises and rotates the file names of save generations. Classify takes apart the
 * names that Name puts together, including those with a set-aside suffix, and Rotate uses Name to
 * shift the older copies before it writes the newest.
 */
#include "game/data/save_generations.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "eng/core/log.hpp"
#include "eng/platform/files.hpp"

namespace save_generations {
namespace {

constexpr std::string_view kGen = ".gen-";
constexpr std::string_view kAside = ".corrupt-";

// n when `text` is a decimal number 1..kCount, else 0.
int GenerationNumber(std::string_view text) {
  // One digit only, so "", "0" and "12" all give 0; kCount must therefore stay below ten.
  if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kCount) return 0;
  return text[0] - '0';
}

bool IsRecordName(std::string_view name) { return name.rfind("DAT_", 0) == 0 && name.find('.') == std::string::npos; }

}  // namespace

std::string Name(const std::string& record, int generation) {
  return record + std::string(kGen) + std::to_string(generation);
}

FileName Classify(const std::string& fileName) {
  FileName out;
  std::string_view name = fileName;
  const std::size_t aside = name.find(kAside);
  const bool setAside = aside != std::string_view::npos;
  // The outer suffix goes first: "DAT_ITEM_INFO.gen-2.corrupt-1" becomes "DAT_ITEM_INFO.gen-2",
  // then generation 2 with kind SetAside.
  if (setAside) name = name.substr(0, aside);
  const std::size_t gen = name.find(kGen);
  std::string_view record = gen == std::string_view::npos ? name : name.substr(0, gen);
  if (!IsRecordName(record)) return out;
  if (gen != std::string_view::npos) {
    out.generation = GenerationNumber(name.substr(gen + kGen.size()));
    // The kind is still Other and the record name still empty.
    if (out.generation == 0) return out;
  }
  out.record = std::string(record);
  out.kind = setAside ? FileName::Kind::SetAside
                      : (out.generation ? FileName::Kind::Generation : FileName::Kind::Record);
  return out;
}

bool Rotate(const std::string& dir, const std::string& record, const std::string& fileBytes) {
  bool ok = true;
  // Oldest first: 2 moves to 3, then 1 to 2. The other way round, gen-1 would overwrite gen-2
  // before it was kept.
  for (int n = kCount - 1; n >= 1; --n) {
    const std::string from = dir + Name(record, n), to = dir + Name(record, n + 1);
    // A missing generation is normal until enough saves were made.
    if (std::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT) {
      eng::log::error("cannot keep the save generation " + from + ": " + std::strerror(errno));
      ok = false;
    }
  }
  // The write stands before ok, so gen-1 is written even after a failed rename.
  return eng::files::writeAtomic(dir + Name(record, 1), fileBytes) && ok;
}

}  // namespace save_generations
