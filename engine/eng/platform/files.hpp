// Plain files on disk: whole-file reads and crash-safe replacement, and the per-user
// data directory. Used by preferences and by the game's save files.
#pragma once
#include <optional>
#include <string>

namespace eng::files {

std::optional<std::string> read(const std::string& path);

// Writes `bytes` to a temporary file of a fresh, unique name in the same directory
// (created exclusively, mode 0600), flushes it to disk (fsync), then renames it over
// `path`; a link at `path` is replaced, never written through. On any failure the old
// file is left untouched and false is returned; the reason is logged as an error.
bool writeAtomic(const std::string& path, const std::string& bytes);

// Renames `path` to a free name "<path>.corrupt-<n>" (n = 1, 2, ...) so a damaged file
// is kept for support staff; returns the new path, or empty on failure.
std::string moveAside(const std::string& path);

bool exists(const std::string& path);
// Creates `dir` and its missing parents, each new one private (0700).
bool makeDirs(const std::string& dir);

// The per-user writable data directory (created 0700 on first use); setDataDir overrides
// it (the --data-dir option). Always ends without a trailing slash. Empty when there is
// no per-user directory (no HOME): dataDirProblem() then says why, and nothing may be saved.
const std::string& dataDir();
const std::string& dataDirProblem();
void setDataDir(const std::string& dir);

}  // namespace eng::files
