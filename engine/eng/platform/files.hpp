// Plain files on disk: whole-file reads and crash-safe replacement, and the per-user
// data directory. Used by preferences and by the game's save files.
#pragma once
#include <optional>
#include <string>

namespace eng::files {

std::optional<std::string> read(const std::string& path);

// Writes `bytes` to a temporary file in the same directory, flushes it to disk (fsync),
// then renames it over `path`. On any failure the old file is left untouched and false
// is returned; the reason is logged as an error.
bool writeAtomic(const std::string& path, const std::string& bytes);

// Renames `path` to a free name "<path>.corrupt-<n>" (n = 1, 2, ...) so a damaged file
// is kept for support staff; returns the new path, or empty on failure.
std::string moveAside(const std::string& path);

bool exists(const std::string& path);
bool makeDirs(const std::string& dir);

// The per-user writable data directory (created on first use); setDataDir overrides it
// (the --data-dir option). Always ends without a trailing slash.
const std::string& dataDir();
void setDataDir(const std::string& dir);

}  // namespace eng::files
