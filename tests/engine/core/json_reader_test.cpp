// The quick path of parseJson against nlohmann's parser: every text the quick reader
// takes, nlohmann's takes too, into the same value down to the kind of each number; the
// texts it leaves still come out of parseJson as nlohmann reads them (or refuses them).
#include "eng/core/json_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "eng/core/json_parse.hpp"

namespace {

// Builds the expected value with nlohmann's own DOM builder behind parseJsonSax, so the depth
// bound holds here too. The false argument turns exceptions off: a refused text comes back as
// nullopt.
template <class J>
std::optional<J> Reference(std::string_view text, std::size_t maxDepth = eng::kMaxJsonDepth) {
  J doc;
  nlohmann::detail::json_sax_dom_parser<J> builder(doc, false);
  if (!eng::parseJsonSax<J>(text, builder, nullptr, maxDepth)) return std::nullopt;
  return doc;
}

// Calls the quick reader directly, without the fallback of parseJson. Nullopt means only that the
// reader left the text; the text may still be valid JSON.
template <class J>
std::optional<J> Quick(std::string_view text, std::size_t maxDepth = eng::kMaxJsonDepth) {
  J doc;
  if (!eng::detail::JsonReader<J>(text, maxDepth).read(doc)) return std::nullopt;
  return doc;
}

// Equal in kind as well as value (nlohmann's == holds 1 == 1u == 1.0) and in member order.
template <class J>
::testing::AssertionResult Same(const J& a, const J& b) {
  // The kinds differ where the values compare equal: 1 is read as unsigned, -1 as signed and 1.0
  // as float.
  if (a.type() != b.type()) return ::testing::AssertionFailure() << a.type_name() << " vs " << b.type_name();
  if (a.is_number_float()) {
    const double x = a.template get<double>(), y = b.template get<double>();
    // The sign bit is compared as well because -0.0 == 0.0 holds, so a lost minus sign would pass
    // unseen.
    if (x != y || std::signbit(x) != std::signbit(y)) return ::testing::AssertionFailure() << x << " vs " << y;
  } else if (a.is_array() || a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes " << a.size() << " vs " << b.size();
    // The two iterators move in step, which is in bounds only because the sizes were found equal
    // above. For ordered_json this also compares the order in which the members were inserted.
    auto i = a.begin();
    auto j = b.begin();
    for (; i != a.end(); ++i, ++j) {
      if (a.is_object() && i.key() != j.key()) return ::testing::AssertionFailure() << i.key() << " vs " << j.key();
      if (auto r = Same<J>(*i, *j); !r) return r;
    }
  } else if (a != b) {
    return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
  }
  return ::testing::AssertionSuccess();
}

// Whatever the quick reader makes of `text`, it must agree with nlohmann's parser.
template <class J>
::testing::AssertionResult Agrees(std::string_view text) {
  const std::optional<J> quick = Quick<J>(text);
  const std::optional<J> reference = Reference<J>(text);
  // The check goes one way. A text the quick reader leaves passes whatever nlohmann makes of it,
  // so callers that need the quick path taken must check Quick themselves.
  if (quick && !reference) return ::testing::AssertionFailure() << "taken, but nlohmann refuses: " << text;
  if (quick) return Same<J>(*quick, *reference) << " in " << text;
  return ::testing::AssertionSuccess();
}

TEST(JsonReader, TakesWellFormedTextsIntoTheSameValue) {
  // Includes both integer limits, 2^64 - 1 and -2^63, the first and last code points around the
  // surrogate range, and a repeated key, where the last value must win.
  const char* texts[] = {
      "0", "-0", "7", "-7", "18446744073709551615", "-9223372036854775808", "1.5", "-0.0", "1e3", "1E-3",
      "2.5e+10", "123456789.123456789e-5", "true", "false", "null", " \t\r\n[ ] ", "{}", "\"\"",
      "\"plain\"", "\"esc \\\" \\\\ \\/ \\b \\f \\n \\r \\t\"", "\"\\u0000 \\u00e9 \\u20AC \\ud83d\\ude00\"",
      "\"utf-8: \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xED\x9F\xBF \xF4\x8F\xBF\xBF \xEF\xBF\xBF\"",
      "[1, -1, 1.0, \"1\", [], {}, [[[]]], null, true]",
      "{\"b\": 1, \"a\": {\"c\": [1, {\"d\": null}]}, \"\": 0}",
      "{\"k\": 1, \"k\": [2], \"j\": 3, \"k\": {\"x\": 4}}",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(Quick<nlohmann::json>(text)) << "left to the general parser";
    EXPECT_TRUE(Agrees<nlohmann::json>(text));
    EXPECT_TRUE(Quick<nlohmann::ordered_json>(text));
    EXPECT_TRUE(Agrees<nlohmann::ordered_json>(text));
  }
}

TEST(JsonReader, LeavesEverythingElseToTheGeneralParser) {
  // One level more than the default bound, so this well-formed text is refused for its depth
  // alone.
  const std::string nested = std::string(eng::kMaxJsonDepth + 1, '[') + std::string(eng::kMaxJsonDepth + 1, ']');
  // Held as std::string rather than const char* because one text carries a NUL after "[1]", which
  // a C string would cut off, leaving valid JSON.
  const std::string texts[] = {
      // not JSON
      "", " ", "nul", "tru", "True", "01", "-", "1.", ".5", "1e", "1e+", "+1", "0x10", "[1,]", "[,1]", "{\"a\":1,}",
      "{\"a\" 1}", "{a:1}", "{\"a\":}", "[1 2]", "\"open", "\"tab\there\"", "\"bad \\x escape\"", "\"\\u12\"",
      "\"\\ud83d alone\"", "\"\\ude00 low first\"", "\"\\ud83d\\u0041\"", "[] []", "1 2", std::string("[1]\0", 4),
      "\"\xC0\xAF overlong\"", "\"\xE0\x80\xAF overlong\"", "\"\xED\xA0\x80 surrogate\"", "\"\xF4\x90\x80\x80 too big\"",
      "\"\xF5\x80\x80\x80\"", "\"\x80 lone\"", "\"\xC3 cut\"", "\"\xE2\x82\"", "1e400", nested,
      // JSON, but for the general parser to read
      "\xEF\xBB\xBF{\"bom\": 1}", "18446744073709551616", "-9223372036854775809", "1e-400",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Quick<nlohmann::json>(text));
    std::string error;
    const std::optional<nlohmann::json> parsed = eng::parseJson(text, &error);
    const std::optional<nlohmann::json> reference = Reference<nlohmann::json>(text);
    // Compares the public parseJson with the reference: both must refuse the text, or both must
    // read it. 18446744073709551616, one above the unsigned limit, is left by the reader yet still
    // parsed.
    ASSERT_EQ(parsed.has_value(), reference.has_value());
    if (parsed) {
      EXPECT_TRUE(Same(*parsed, *reference));
    }
  }
}

// Arrays and objects count alike: the text with two objects around one array is three levels deep,
// so it passes a bound of 3 and fails a bound of 2.
TEST(JsonReader, KeepsTheDepthBound) {
  const std::string within = std::string(4, '[') + std::string(4, ']');
  EXPECT_TRUE(Quick<nlohmann::json>(within, 4));
  EXPECT_FALSE(Quick<nlohmann::json>(within, 3));
  EXPECT_TRUE(Quick<nlohmann::json>("{\"a\": {\"b\": [1]}}", 3));
  EXPECT_FALSE(Quick<nlohmann::json>("{\"a\": {\"b\": [1]}}", 2));
}

// Binary mode keeps the bytes as they are on disk, line ends included. A file that cannot be
// opened gives an empty text, which the caller's check on Quick then reports.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every JSON file the game ships (templates, tables, levels, texts).
TEST(JsonReader, ReadsEveryShippedFileAsNlohmannDoes) {
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(LINKFALL_SOURCE_DIR "/assets")) {
    if (e.path().extension() != ".json") continue;
    SCOPED_TRACE(e.path().string());
    const std::string text = ReadFile(e.path());
    ASSERT_TRUE(Quick<nlohmann::json>(text)) << "left to the general parser";
    EXPECT_TRUE(Agrees<nlohmann::json>(text));
    EXPECT_TRUE(Agrees<nlohmann::ordered_json>(text));
    ++files;
  }
  // Without this a wrong path or an emptied folder could let the test pass after comparing few
  // files or none.
  EXPECT_GT(files, 100);
}

// Damaged copies of a document that uses every construct: whatever the reader takes of
// them, nlohmann takes the same way.
TEST(JsonReader, AgreesOnDamagedTexts) {
  const std::string base =
      "{\"name\": \"W\\u00e9nd \xE2\x82\xAC\", \"n\": [0, -12, 3.25e-2, 18446744073709551615, true, false, null],"
      " \"o\": {\"k\": \"\\ud83d\\ude00\\n\", \"k\": {}}, \"e\": []}";
  // The undamaged text must take the quick path, or the rounds below would mostly compare nothing.
  ASSERT_TRUE(Quick<nlohmann::json>(base));
  const char alphabet[] = "{}[]\",:\\u0123456789.eE+- tfnalrsx\x80\xC3\xA9\xED\xF0";
  // The fixed seed gives the same damaged texts on each run, so a failure can be repeated.
  std::mt19937 rng(12345);
  int taken = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text = base;
    const int edits = 1 + int(rng() % 3);
    for (int k = 0; k < edits; ++k) {
      // The modulus is never zero: at most three characters are erased from a text far longer than
      // that.
      const std::size_t at = rng() % text.size();
      switch (rng() % 3) {
        // The - 1 leaves out the terminating NUL of the alphabet array.
        case 0: text[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
        case 1: text.erase(at, 1); break;
        default: text.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
      }
    }
    ASSERT_TRUE(Agrees<nlohmann::json>(text));
    ASSERT_TRUE(Agrees<nlohmann::ordered_json>(text));
    // Counts the texts that were really compared, since Agrees also succeeds on those the reader
    // leaves.
    taken += Quick<nlohmann::json>(text).has_value();
  }
  EXPECT_GT(taken, 1000) << "the damage left too few readable texts to compare";
}

}  // namespace
