// Plain files on disk: whole-file reads and crash-safe replacement, and the per-user
// data directory. Used by preferences and by the game's save files.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng::files {

// ---- Reading ----

// Default bound of a whole-file read: far above any file the game reads (saves and level
// files are a few kilobytes), far below what would exhaust memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t(16) << 20;

struct FileRead {
  enum class Status { Ok, Missing, Refused };
  Status status = Status::Missing;
  std::string bytes;    // the whole file when Ok
  std::string problem;  // why it was Refused, e.g. "not a regular file: a directory"
  bool ok() const { return status == Status::Ok; }
};

// Reads the whole file at `path`. Missing: there is nothing at the path. Refused: it is
// not a regular file (a directory, a named pipe, a device such as /dev/zero, a socket),
// is larger than `maxBytes`, or cannot be opened or read. Never blocks on a named pipe.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes = kMaxReadBytes);

// The bytes of readRegularFile, or nullopt when it is missing or refused.
std::optional<std::string> read(const std::string& path);

// ---- Writing ----

// Writes `bytes` to a temporary file of a fresh, unique name in the same directory
// (created exclusively, mode 0600), flushes it to disk (fsync), then renames it over
// `path`; a link at `path` is replaced, never written through. On any failure the old
// file is left untouched and false is returned; the reason is logged as an error and put
// in `error` when given. Only a regular file is ever replaced: a directory, device or
// named pipe at `path` is refused.
bool writeAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Appends `bytes` to the file at `path` (created 0600 when missing) unless the file would
// then be larger than `maxBytes`. Only a regular file is ever written: a link at `path`
// is not followed, and a named pipe or device there is refused without waiting for a
// reader. A write that fails part-way (a full disk, or EFBIG past the size limit) cuts
// the file back to its old length, so no half record is left at its end.
struct Appended {
  enum class Status { Ok, Full, Refused };
  Status status = Status::Refused;
  std::size_t fileBytes = 0;  // the file's length afterwards (0 when Refused)
  std::string problem;        // why it was Refused
  bool ok() const { return status == Status::Ok; }
};
Appended appendRegular(const std::string& path, std::string_view bytes, std::size_t maxBytes);

// A write past the process's file-size limit (RLIMIT_FSIZE) fails with EFBIG, as a full
// disk does, instead of the default SIGXFSZ ending the process. Call once at start-up.
void failWritesPastSizeLimit();

// Renames `path` to a free name "<path>.corrupt-<n>" (n = 1, 2, ...) so a damaged file
// is kept for support staff; returns the new path, or empty on failure.
std::string moveAside(const std::string& path);

// Removes the temporary files writeAtomic leaves in `dir` when the process is killed
// between creating one and renaming it ("<name>.tmp-XXXXXX", regular files only; links
// and anything else are left alone). Returns how many were removed. Call it before a
// folder's files are written again, never while another writer may use the folder.
int removeStaleTemporaries(const std::string& dir);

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
