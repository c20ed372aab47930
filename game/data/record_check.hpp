// The content check of a saved record: the record's JSON text carries, as its last member,
// the CRC-32 of the text without that member:
//
//   {"uid":1001,"nick":"Ann"}  ->  {"uid":1001,"nick":"Ann","crc32":"1c291ca3"}
//
// Readers that do not know the member ignore it, like any unknown key. A record whose
// check does not match its text is damaged, however well it still parses: a flipped bit
// would otherwise load as a different level, gold count or star map. A text without the
// member (written before records were checked, or by hand) reads as it stands; one that
// holds the member anywhere but in its place is damaged.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace record_check {

inline constexpr std::string_view kKey = "crc32";

// `jsonText` (a JSON object's text) with its check appended.
std::string Seal(std::string_view jsonText);
// The record text without its check, or nullopt with `problem` set when the check does
// not match (or is out of place). An unchecked text comes back unchanged.
std::optional<std::string> Open(std::string_view text, std::string* problem);

}  // namespace record_check
