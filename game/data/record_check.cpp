/*
 * Appends a CRC-32 to a JSON object's text and later checks it by rebuilding the exact text that
 * was summed. Both directions work on characters without parsing, so a sealed text that is
 * reformatted, even by one space after the colon, reads as damaged.
 */
#include "game/data/record_check.hpp"

#include <cstdio>

#include "eng/platform/checksum.hpp"

namespace record_check {
namespace {

// `"crc32":"` + 8 hex digits + `"}`: the member as Seal writes it, at the end of the text.
constexpr std::size_t kHexDigits = 8;
constexpr std::string_view kMemberStart = "\"crc32\":\"";
static_assert(kMemberStart.substr(1, kKey.size()) == kKey);
// 9 characters of start, 8 digits and the closing quote and brace: 19 in all.
constexpr std::size_t kMemberTail = kMemberStart.size() + kHexDigits + 2;
constexpr std::string_view kQuotedKey = kMemberStart.substr(0, kKey.size() + 2);

std::string Hex(std::uint32_t v) {
  char out[kHexDigits + 1];
  std::snprintf(out, sizeof out, "%08x", static_cast<unsigned>(v));
  return out;
}

}  // namespace

std::string Seal(std::string_view jsonText) {
  if (!jsonText.ends_with('}')) return std::string(jsonText);  // not an object: nothing to seal
  std::string out(jsonText.substr(0, jsonText.size() - 1));  // without the closing brace
  // An empty object leaves only "{" here and takes no comma, so the member then follows the brace
  // directly.
  if (out.size() > 1) out += ',';
  return out.append(kMemberStart) + Hex(eng::crc32(jsonText)) + "\"}";
}

std::optional<std::string> Open(std::string_view text, std::string* problem) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  // The extra 1 guarantees a character in front of the member, which is read below as `before`.
  const bool sealed = text.size() >= kMemberTail + 1 && text.ends_with("\"}") &&
                      text.substr(text.size() - kMemberTail, kMemberStart.size()) == kMemberStart;
  if (!sealed) {
    if (text.find(kQuotedKey) != std::string_view::npos)
      return fail("the content check is not where it belongs (damaged)");
    return std::string(text);
  }
  const std::size_t member = text.size() - kMemberTail;
  const std::string_view stored = text.substr(member + kMemberStart.size(), kHexDigits);
  const char before = text[member - 1];
  if (before != ',' && before != '{') return fail("the content check is not where it belongs (damaged)");
  // Undoes Seal: the comma it added goes and the brace comes back, so {"a":1,"crc32":"..."} is
  // summed as {"a":1}.
  std::string content(text.substr(0, before == ',' ? member - 1 : member));
  content += '}';
  if (stored != Hex(eng::crc32(content)))
    return fail("the content check " + std::string(stored) + " does not match the content (damaged)");
  return content;
}

}  // namespace record_check
