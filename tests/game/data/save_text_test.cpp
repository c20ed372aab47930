/*
 * Checks the conversion between hand-editable JSON and encoded save bytes, in both directions. A
 * known record name sends the JSON through that record's fields, while another name keeps the
 * object as given. Failures come back as an empty result plus a message in the caller's string, so
 * the tests check both.
 */
#include "game/data/save_text.hpp"

#include <gtest/gtest.h>

#include "game/data/data_records.hpp"
#include "game/data/data_write_read.hpp"

namespace {

TEST(SaveText, EncodedRecordReadsBackInTheGameAndDecodesForPeople) {
  Encry e;
  std::string problem;
  auto bytes = EncodeSaveFile(R"({"nick": "Zoë", "uid": 7, "unknown": 1})", "DAT_PLAYER_INFO", e, &problem);
  ASSERT_TRUE(bytes) << problem;
  // Decoded with data_file rather than DecodeSaveFile, so the raw stored text can be inspected
  // before it is laid out for people.
  auto text = data_file::Decode(*bytes, e, &problem);
  ASSERT_TRUE(text) << problem;
  Dat_PlayerInfo p;
  ASSERT_TRUE(FromJsonText(*text, p, &problem)) << problem;
  EXPECT_EQ(p.nick, "Zoë");
  EXPECT_EQ(p.uid, 7);
  // The default is 1, so a field merely zeroed would fail here.
  EXPECT_EQ(p.levelChestIdx, 1) << "missing fields take the defaults";
  EXPECT_EQ(text->find("unknown"), std::string::npos) << "written as the game writes the record";

  auto shown = DecodeSaveFile(*bytes, e, &problem);
  ASSERT_TRUE(shown) << problem;
  // rfind from position 0 tests for a prefix. The input gave nick first, so uid leading shows the
  // record's own field order.
  EXPECT_EQ(shown->rfind("{\n  \"uid\": 7,\n  \"nick\": \"Zoë\",", 0), 0u) << *shown;
}

TEST(SaveText, OtherFileNamesKeepTheObjectAsGiven) {
  Encry e;
  std::string problem;
  auto bytes = EncodeSaveFile(R"({"b": 1, "a": [true]})", "notes", e, &problem);
  ASSERT_TRUE(bytes) << problem;
  // Whitespace goes, but b stays ahead of a: keys are not sorted.
  EXPECT_EQ(data_file::Decode(*bytes, e, &problem), std::optional<std::string>(R"({"b":1,"a":[true]})"));
}

struct BadInput {
  const char* json;
  const char* file;
  const char* problem;
};
class SaveTextRefusal : public ::testing::TestWithParam<BadInput> {};

TEST_P(SaveTextRefusal, SaysWhy) {
  std::string problem;
  EXPECT_FALSE(EncodeSaveFile(GetParam().json, GetParam().file, Encry(), &problem));
  // Compares only the beginning, so a message may carry further detail after the expected text.
  EXPECT_EQ(problem.substr(0, std::string(GetParam().problem).size()), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveTextRefusal,
                         ::testing::Values(BadInput{R"({"uid": "x"})", "DAT_PLAYER_INFO", "uid: expected an integer, got string"},
                                           BadInput{"[1]", "DAT_ITEM_INFO", "expected a JSON object, got array"},
                                           BadInput{"[1]", "notes", "expected a JSON object, got array"},
                                           BadInput{"{", "notes", "not valid JSON"},
                                           BadInput{R"({"items": {"0": "many"}})", "DAT_ITEM_INFO",
                                                    "items.0: expected an integer, got string"}));

TEST(SaveText, ARecordTooLargeForTheGameToReadIsRefused) {
  // Empty entries take three bytes here and a whole line's fields once written.
  std::string json = R"({"leaderboards": [{})";
  // Starts at 1 because the opening text already holds one entry, making 200,000 in about 600 KB
  // of input.
  for (int i = 1; i < 200'000; ++i) json += ",{}";
  json += "]}";
  std::string problem;
  EXPECT_FALSE(EncodeSaveFile(json, "DAT_RANK_INFO", Encry(), &problem));
  EXPECT_NE(problem.find("the game reads at most"), std::string::npos) << problem;
}

TEST(SaveText, DecodeRefusesBytesThatAreNotASaveFile) {
  std::string problem;
  EXPECT_FALSE(DecodeSaveFile("{\"plain\": true}", Encry(), &problem));
  EXPECT_FALSE(problem.empty());
  // This one decodes properly and fails only on its content. The exact match below also shows that
  // the earlier message was replaced, not extended.
  EXPECT_FALSE(DecodeSaveFile(data_file::Encode("[1, 2]", Encry()), Encry(), &problem));
  EXPECT_EQ(problem, "expected a JSON object, got array");
}

}  // namespace
