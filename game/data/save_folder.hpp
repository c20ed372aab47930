// A save folder as support staff see it (savetool list / restore): every record, its
// generations (save_generations.hpp) and the files set aside, each checked the way the
// game reads it; and putting a generation back as the record by hand.
#pragma once
#include <string>
#include <vector>

#include "game/data/encry.hpp"
#include "game/data/save_generations.hpp"

struct SaveFolderFile {
  std::string file;  // name inside the folder
  save_generations::FileName name;
  bool reads = false;   // checked for records and generations only
  std::string problem;  // why it does not read
};

// The save folder of a data directory: "<dir>/POJqOoSLojLN46o" when that exists, else
// `dir` itself (a save folder given directly).
std::string SaveFolderOf(const std::string& dir);
// The folder's files by name; empty when the folder cannot be listed.
std::vector<SaveFolderFile> ListSaveFolder(const std::string& folder, const Encry& encry);
// Writes generation `generation` of `record` over the record. A record in place that is
// none of its generations is first moved aside ("<record>.corrupt-N"), so nothing is lost.
// False with `problem` set when the generation is missing or does not read, or a write fails;
// `done` says what was done.
bool RestoreByHand(const std::string& folder, const std::string& record, int generation, const Encry& encry,
                   std::string* problem, std::string* done);
