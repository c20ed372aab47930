/*
 * Pins how save text is scrambled and framed. A 42-character key is repeated over the bytes,
 * starting at its first character on each call, so a second pass restores the input. Encoding puts
 * a byte-order mark before the scrambled text, and decoding takes it off if present and refuses
 * bytes that do not turn back into text. The configured key is shared state that new scramblers
 * pick up, so a test that changes it has to restore it.
 */
#include "game/data/encry.hpp"

#include <gtest/gtest.h>

#include "game/data/data_write_read.hpp"

namespace {

TEST(Encry, EightyFourBytesUseEachKeyCharacterTwice) {
  // Scrambling zeros exposes the key stream: it must be the key, twice, from position 0.
  Encry e;
  std::string zeros(84, '\0');
  e.DoEncry(zeros);
  EXPECT_EQ(zeros, e.key() + e.key());
  std::string again(10, '\0');
  e.DoEncry(again);  // a new call starts at key position 0 again
  EXPECT_EQ(again, e.key().substr(0, 10));
}

TEST(Encry, ScramblingTwiceGivesBackTheInput) {
  Encry e;
  const std::string text = R"({"uid":1001,"nick":"Wobbin","guideStep":0})";
  std::string bytes = text;
  e.DoEncry(bytes);
  EXPECT_NE(bytes, text);
  e.DoEncry(bytes);
  EXPECT_EQ(bytes, text);
}

TEST(Encry, LengthLimitsTheScrambledPrefix) {
  Encry e;
  std::string bytes(8, 'a');
  e.DoEncry(bytes, 3);
  EXPECT_EQ(bytes.substr(3), std::string(5, 'a'));
  EXPECT_NE(bytes.substr(0, 3), "aaa");
}

TEST(Encry, KeysAreFortyTwoLettersAndDigits) {
  EXPECT_TRUE(Encry::IsValidKey(Encry::BuiltInKey()));
  EXPECT_TRUE(Encry::IsValidKey(std::string(42, 'Z')));
  EXPECT_FALSE(Encry::IsValidKey(std::string(41, 'Z')));
  EXPECT_FALSE(Encry::IsValidKey(std::string(41, 'Z') + "-"));
  // The two bytes of one accented letter bring the length to 42, so only the check on the
  // characters can refuse this key.
  EXPECT_FALSE(Encry::IsValidKey(std::string(40, 'Z') + "\xC3\xA9"));
  EXPECT_THROW(Encry("short"), std::invalid_argument);
  EXPECT_FALSE(Encry::SetConfiguredKey("short"));
  EXPECT_EQ(Encry::ConfiguredKey(), Encry::BuiltInKey());
}

TEST(Encry, ConfiguredKeyChangesNewScramblers) {
  const std::string other(42, 'k');
  ASSERT_TRUE(Encry::SetConfiguredKey(other));
  EXPECT_EQ(Encry().key(), other);
  // Later tests build scramblers with the configured key, so the built-in one is put back.
  ASSERT_TRUE(Encry::SetConfiguredKey(Encry::BuiltInKey()));
}

TEST(Encry, ByteHelpersCopyAndGrow) {
  std::string base = "abcdef";
  Encry::AppendBytes(base, "XY", 2);
  EXPECT_EQ(base, "abXYef");
  // The number is the offset to write at, and bytes from there on are overwritten. Three bytes at
  // offset 5 need a length of 8, so the six-byte text grows by two.
  Encry::AppendBytes(base, "123", 5);
  EXPECT_EQ(base, "abXYe123");
  EXPECT_EQ(Encry::GetBytes(base, 3), "abX");
  EXPECT_EQ(Encry::GetBytes(base, 99), base);
}

TEST(DataFileBytes, EncodeWritesBomThenScrambledAscii) {
  Encry e;
  std::string file = data_file::Encode(R"({"a":1})", e);
  ASSERT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
  for (unsigned char c : file.substr(3)) EXPECT_LT(c, 128);
  std::string problem;
  EXPECT_EQ(data_file::Decode(file, e, &problem), std::optional<std::string>(R"({"a":1})"));
  EXPECT_EQ(data_file::Decode(file.substr(3), e, &problem), std::optional<std::string>(R"({"a":1})"))
      << "the byte-order mark is optional";
}

TEST(DataFileBytes, BytesThatDoNotUnscrambleToTextAreRefused) {
  Encry e;
  std::string problem;
  EXPECT_FALSE(data_file::Decode("\xEF\xBB\xBF\xFF\xFE garbage", e, &problem));
  // The position is counted after the byte-order mark, so the first bad byte is number 0 and not
  // 3.
  EXPECT_NE(problem.find("byte 0"), std::string::npos) << problem;
  std::string plain = "{\"a\":1}";
  EXPECT_FALSE(data_file::Decode(plain, e, &problem)) << "an unscrambled file reads as damaged";
}

}  // namespace
