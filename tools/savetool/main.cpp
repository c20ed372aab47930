// savetool: reads and writes the game's scrambled save files.
//   savetool decode FILE             prints the record as JSON
//   savetool encode JSON_FILE OUT    writes OUT as the game would (atomically)
//   savetool list DIR                every record, generation and set-aside file of a
//                                    data directory (or save folder), and whether it reads
//   savetool restore DIR RECORD N    puts generation N (1 newest .. 3) back as RECORD
// --key KEY (before or after the subcommand's arguments): the save key the files were
// written with, 42 ASCII letters and digits; default the key the game uses. Exit codes:
// 0 done, 2 bad input.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "eng/platform/files.hpp"
#include "game/data/save_folder.hpp"
#include "game/data/save_text.hpp"

namespace {

constexpr int kBadInput = 2;

// Returns the exit code, so a command can print its message and leave in one statement.
int Fail(const std::string& message) {
  std::cerr << "savetool: " << message << "\n";
  return kBadInput;
}

// The whole file, or nullopt after saying why it cannot be read.
std::optional<std::string> ReadInput(const std::string& path) {
  eng::files::FileRead file = eng::files::readRegularFile(path);
  if (file.ok()) return std::move(file.bytes);
  // An empty problem is taken to mean that the file does not exist. Fail's return value is dropped
  // here because the caller turns nullopt into the exit code.
  Fail("cannot read " + path + ": " + (file.problem.empty() ? "no such file" : file.problem));
  return std::nullopt;
}

int Decode(const std::string& file, const Encry& encry) {
  std::optional<std::string> bytes = ReadInput(file);
  if (!bytes) return kBadInput;
  std::string problem;
  std::optional<std::string> json = DecodeSaveFile(*bytes, encry, &problem);
  if (!json) return Fail(file + ": " + problem);
  // The JSON goes out exactly as decoded, with no line break added, and messages go to stderr, so
  // redirected output holds just the record.
  std::cout << *json;
  return 0;
}

int Encode(const std::string& jsonFile, const std::string& out, const Encry& encry) {
  std::optional<std::string> text = ReadInput(jsonFile);
  if (!text) return kBadInput;
  std::string problem;
  // The record type comes from the output's file name alone: "backup/DAT_LEVEL_INFO" is encoded as
  // DAT_LEVEL_INFO. Writing to a differently named file therefore changes what is asked of the
  // encoder.
  const std::string record = std::filesystem::path(out).filename().string();
  std::optional<std::string> bytes = EncodeSaveFile(*text, record, encry, &problem);
  if (!bytes) return Fail(jsonFile + ": " + problem);
  // Reached only once encoding has succeeded, so bad JSON leaves an existing OUT untouched.
  if (!eng::files::writeAtomic(out, *bytes)) return Fail("cannot write " + out);
  return 0;
}

std::string KindText(const SaveFolderFile& f) {
  using Kind = save_generations::FileName::Kind;
  switch (f.name.kind) {
    case Kind::Record: return "record";
    case Kind::Generation: return "generation " + std::to_string(f.name.generation);
    case Kind::SetAside: return "set aside";
    // Leaves the switch for the fallback text below.
    case Kind::Other: break;
  }
  return "other";
}

// Prints one tab-separated line per file: name, kind and, where it applies, the verdict.
// Unreadable files are part of the listing and do not change the exit code; only a folder that is
// not a directory does.
int List(const std::string& dir, const Encry& encry) {
  const std::string folder = SaveFolderOf(dir);
  if (!std::filesystem::is_directory(folder)) return Fail(folder + " is not a directory");
  std::cout << "save folder " << folder << "\n";
  for (const SaveFolderFile& f : ListSaveFolder(folder, encry)) {
    std::cout << f.file << "\t" << KindText(f);
    // Set-aside and other files get no third column, so its absence does not mean that they read
    // well.
    const bool checked = f.name.kind == save_generations::FileName::Kind::Record ||
                         f.name.kind == save_generations::FileName::Kind::Generation;
    if (checked) std::cout << "\t" << (f.reads ? std::string("reads") : "unreadable: " + f.problem);
    std::cout << "\n";
  }
  return 0;
}

// The record name and generation number are passed on as typed; a refusal comes back as false with
// its reason in problem, and done holds the line to print on success.
int Restore(const std::string& dir, const std::string& record, int generation, const Encry& encry) {
  std::string problem, done;
  if (!RestoreByHand(SaveFolderOf(dir), record, generation, encry, &problem, &done)) return Fail(problem);
  std::cout << done << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Reads and writes Linkfall save files"};
  app.require_subcommand(1);
  app.fallthrough();  // --key may follow the subcommand, as the usage line writes it
  std::string key = Encry::BuiltInKey();
  app.add_option("--key", key, "save key the files were written with: 42 ASCII letters and digits (default: the game's)");
  std::string file, jsonFile, out;
  CLI::App* decode = app.add_subcommand("decode", "print a save file as JSON");
  decode->add_option("FILE", file, "save file")->required();
  CLI::App* encode = app.add_subcommand("encode", "write a save file from JSON");
  encode->add_option("JSON_FILE", jsonFile, "JSON record")->required();
  encode->add_option("OUT", out, "save file to write; its name picks the record type")->required();
  std::string dir, record;
  int generation = 0;
  CLI::App* list = app.add_subcommand("list", "list the records and generations of a data directory");
  list->add_option("DIR", dir, "data directory or save folder")->required();
  CLI::App* restore = app.add_subcommand("restore", "put a generation back as its record");
  restore->add_option("DIR", dir, "data directory or save folder")->required();
  restore->add_option("RECORD", record, "record file name, e.g. DAT_LEVEL_INFO")->required();
  restore->add_option("N", generation, "generation: 1 newest .. 3 oldest")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kBadInput;
  }
  if (!Encry::IsValidKey(key)) return Fail("a save key is 42 ASCII letters and digits");
  const Encry encry(key);
  if (*decode) return Decode(file, encry);
  if (*list) return List(dir, encry);
  if (*restore) return Restore(dir, record, generation, encry);
  return Encode(jsonFile, out, encry);
}
