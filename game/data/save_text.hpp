// Save files as people read them: the conversions behind `savetool`, on the same code
// the game uses to write and read its records.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/data/encry.hpp"

// A save file's bytes as indented JSON (non-ASCII shown as UTF-8, fields in file order);
// nullopt with `problem` set when the bytes do not unscramble or are not a JSON object.
std::optional<std::string> DecodeSaveFile(std::string_view fileBytes, const Encry& encry, std::string* problem);

// The file bytes the game would write for `jsonText`. When `fileName` is one of the five
// record files ("DAT_PLAYER_INFO", ...) the text is read as that record (wrong field
// types are refused, missing fields take defaults) and written back as the game writes
// it; other names only need a JSON object. A file larger than the game reads is refused.
std::optional<std::string> EncodeSaveFile(std::string_view jsonText, const std::string& fileName, const Encry& encry,
                                          std::string* problem);

// True when a save file's bytes read as the record `recordName` ("DAT_LEVEL_INFO": the
// game's own check, field types included; other names only need a JSON object); else
// false with `problem` set.
bool SaveFileReads(std::string_view fileBytes, const std::string& recordName, const Encry& encry, std::string* problem);
