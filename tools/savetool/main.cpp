// savetool: reads and writes the game's scrambled save files.
//   savetool decode FILE             prints the record as JSON
//   savetool encode JSON_FILE OUT    writes OUT as the game would (atomically)
// --key KEY uses another 42-character save key. Exit codes: 0 done, 2 bad input.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "eng/platform/files.hpp"
#include "game/data/save_text.hpp"

namespace {

constexpr int kBadInput = 2;

int Fail(const std::string& message) {
  std::cerr << "savetool: " << message << "\n";
  return kBadInput;
}

// The whole file, or nullopt after saying why it cannot be read.
std::optional<std::string> ReadInput(const std::string& path) {
  eng::files::FileRead file = eng::files::readRegularFile(path);
  if (file.ok()) return std::move(file.bytes);
  Fail("cannot read " + path + ": " + (file.problem.empty() ? "no such file" : file.problem));
  return std::nullopt;
}

int Decode(const std::string& file, const Encry& encry) {
  std::optional<std::string> bytes = ReadInput(file);
  if (!bytes) return kBadInput;
  std::string problem;
  std::optional<std::string> json = DecodeSaveFile(*bytes, encry, &problem);
  if (!json) return Fail(file + ": " + problem);
  std::cout << *json;
  return 0;
}

int Encode(const std::string& jsonFile, const std::string& out, const Encry& encry) {
  std::optional<std::string> text = ReadInput(jsonFile);
  if (!text) return kBadInput;
  std::string problem;
  const std::string record = std::filesystem::path(out).filename().string();
  std::optional<std::string> bytes = EncodeSaveFile(*text, record, encry, &problem);
  if (!bytes) return Fail(jsonFile + ": " + problem);
  if (!eng::files::writeAtomic(out, *bytes)) return Fail("cannot write " + out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Reads and writes Linkfall save files"};
  app.require_subcommand(1);
  std::string key = Encry::BuiltInKey();
  app.add_option("--key", key, "save key (42 ASCII letters and digits)");
  std::string file, jsonFile, out;
  CLI::App* decode = app.add_subcommand("decode", "print a save file as JSON");
  decode->add_option("FILE", file, "save file")->required();
  CLI::App* encode = app.add_subcommand("encode", "write a save file from JSON");
  encode->add_option("JSON_FILE", jsonFile, "JSON record")->required();
  encode->add_option("OUT", out, "save file to write; its name picks the record type")->required();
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
  return Encode(jsonFile, out, encry);
}
