// The server client's building blocks: the two-thread queue, the digest, the request
// record and body, the decoding of answer text and the settings.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "eng/core/log.hpp"
#include "eng/platform/prefs.hpp"
#include "game/data/block_queue.hpp"
#include "game/data/http_settings.hpp"
#include "game/data/http_text.hpp"
#include "game/data/http_types.hpp"
#include "game/data/md5.hpp"
#include "game/data/pref_keys.hpp"

using namespace std::chrono_literals;

// The constructor argument is the capacity: with 2, the items 1 and 2 go in and 3 is refused. The
// calls ending in Now answer false at once, while Enqueue, Dequeue and TryDequeue may wait, so
// this single-threaded test uses those only when they cannot block.
TEST(BlockQueue, FirstInFirstOutAndNonWaitingCallsRefuseAtTheLimits) {
  BlockQueue<int> q(2);
  int none = 0;
  EXPECT_FALSE(q.TryDequeueNow(none));
  EXPECT_TRUE(q.Enqueue(1));
  int two = 2, three = 3;
  EXPECT_TRUE(q.TryEnqueueNow(two));
  EXPECT_FALSE(q.TryEnqueueNow(three));
  EXPECT_EQ(three, 3) << "a refused item stays with the caller";
  EXPECT_EQ(q.count(), 2u);
  EXPECT_EQ(q.Dequeue(), 1);
  int out = 0;
  EXPECT_TRUE(q.TryDequeue(out));
  EXPECT_EQ(out, 2);
}

TEST(BlockQueue, AFullQueueHoldsTheProducerUntilTheConsumerTakesOne) {
  BlockQueue<int> q(1);
  ASSERT_TRUE(q.Enqueue(1));
  // Enqueue blocks here, so it needs a thread of its own; the Dequeue below must come before
  // get(), which would otherwise wait for ever.
  auto producer = std::async(std::launch::async, [&] { return q.Enqueue(2); });
  EXPECT_EQ(producer.wait_for(50ms), std::future_status::timeout) << "must wait while full";
  EXPECT_EQ(q.Dequeue(), 1);
  ASSERT_EQ(producer.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(producer.get());
  EXPECT_EQ(q.Dequeue(), 2);
}

TEST(BlockQueue, CloseReleasesEveryWaiterAndRefusesNewItems) {
  // Each queue is declared before the future that uses it and so outlives its thread: the
  // destructor of a future from std::async waits for the task to end.
  BlockQueue<int> empty(1);
  auto consumer = std::async(std::launch::async, [&] {
    int out = 0;
    return empty.TryDequeue(out);
  });
  BlockQueue<int> full(1);
  ASSERT_TRUE(full.Enqueue(1));
  auto producer = std::async(std::launch::async, [&] { return full.Enqueue(2); });
  EXPECT_EQ(consumer.wait_for(50ms), std::future_status::timeout);
  empty.Close();
  full.Close();
  ASSERT_EQ(consumer.wait_for(5s), std::future_status::ready);
  ASSERT_EQ(producer.wait_for(5s), std::future_status::ready);
  // False tells a released waiter that its call did nothing: no item came out of the empty queue,
  // and the full one did not take the 2.
  EXPECT_FALSE(consumer.get());
  EXPECT_FALSE(producer.get());
  int out = 0;
  EXPECT_TRUE(full.TryDequeue(out)) << "items queued before Close are still handed out";
  EXPECT_EQ(out, 1);
}

TEST(MD5, DigestsOfTheReferenceSuite) {
  // The 62-character case already takes two blocks, since 62 bytes, one padding byte and the
  // 8-byte length make 71, more than 64; the 80 digits fill one block with text alone.
  const struct {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
  };
  for (const auto& c : cases) EXPECT_EQ(MD5::_32(c.text), c.digest) << '"' << c.text << '"';
  // Lengths around the 64-byte block, where the padding and the length move to a block of
  // their own, and bytes above 127.
  const struct {
    // With 55 bytes the padding byte and the 8-byte length just fill a block (55 + 1 + 8 = 64),
    // and 56 spill into a second. The last text is written as two adjacent literals because the
    // hex escape \x9f would otherwise take in the letter e after it.
    std::string text;
    const char* digest;
  } edges[] = {
      {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
      {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
      {std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
      {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
      {std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6"},
      {std::string(128, 'x'), "d69cb61a6ee87200676eb0d4b90edbcb"},
      {"Gr\xc3\xbc\xc3\x9f" "e \xf0\x9f\x98\x80", "0a04968a90b7dd01f77c7f2f348a2f7e"},
  };
  for (const auto& c : edges) EXPECT_EQ(MD5::_32(c.text), c.digest) << c.text.size() << " bytes";
}

// Lengths either side of where the padding needs a second block (56 bytes) and of the block
// size itself (64).
TEST(MD5, DigestsAroundTheBlockBoundaries) {
  const struct {
    std::size_t length;
    const char* digest;
  } cases[] = {
      {55, "ef1772b6dff9a122358552954ad0df65"}, {56, "3b0c8ac703f828b04c6c197006d17218"},
      {63, "b06521f39153d618550606be297466d5"}, {64, "014842d480b571495a4a0363793f7367"},
      {65, "c743a45e0d2e6a95cb859adae0248435"},
  };
  for (const auto& c : cases) EXPECT_EQ(MD5::_32(std::string(c.length, 'a')), c.digest) << c.length << " bytes";
}

TEST(HttpReqData, SerialisesItsKeysInOrderWithNullDataWhenUnset) {
  HttpReqData r;
  EXPECT_EQ(r.ToJson(), R"({"cmd":-1,"uid":-1,"data":null,"md5":""})");
  r.cmd = 1;
  r.uid = 1;
  r.data = "a&b=c";
  r.md5 = "x";
  EXPECT_EQ(r.ToJson(), R"({"cmd":1,"uid":1,"data":"a&b=c","md5":"x"})");
  // The data holds & and = on purpose: FromBody must take all that follows req= as JSON and not
  // split it into form fields.
  const auto back = HttpReqData::FromBody("req=" + r.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->data, "a&b=c");
  EXPECT_FALSE(HttpReqData::FromBody(R"(x={"cmd":1})"));
  EXPECT_FALSE(HttpReqData::FromBody("req=[1]"));
}

TEST(HttpSignature, IsTheDigestOfTheKeyAroundCommandAndData) {
  // The key stands before, between and after the two values: k, 1, k, d, k.
  EXPECT_EQ(HttpSignature("k", 1, "d"), MD5::_32("k1kdk"));
}

TEST(HttpPostParam, WritesPairsWithoutEscaping) {
  HttpPostParam p;
  // InitParam starts the text afresh, so old=1 is gone once req is set; AddParam appends with an
  // ampersand.
  p.InitParam("old", "1");
  p.InitParam("req", "{\"a\":\"x&y=z\"}");
  p.AddParam("n", "2");
  EXPECT_EQ(p.Get(), "req={\"a\":\"x&y=z\"}&n=2");
}

TEST(DecodeAnswerText, ReadsTheByteOrderMarkAndReplacesMalformedSequences) {
  using namespace std::string_literals;
  const struct {
    // Texts with zero bytes carry the s suffix, since a plain literal would end at the first zero.
    // The mark FF FE 00 00 begins with the shorter mark FF FE, so the longer one has to win. The
    // pair D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. Bytes that fit no valid
    // sequence are replaced one by one, but a sequence that is valid until it is cut short gives a
    // single replacement character.
    std::string bytes;
    std::string text;
  } cases[] = {
      {"plain", "plain"},
      {"\xEF\xBB\xBFok", "ok"},
      {"\xFF\xFEo\0k\0"s, "ok"},
      {"\xFE\xFF\0o\0k"s, "ok"},
      {"\xFF\xFE\0\0o\0\0\0"s, "o"},
      {"\0\0\xFE\xFF\0\0\0o"s, "o"},
      {"\xFF\xFE\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},  // a surrogate pair: U+1F600
      {"\xFF\xFE\x00\xD8"s, "\xEF\xBF\xBD"},              // a lone high surrogate
      {"\xFF\xFEo"s, "\xEF\xBF\xBD"},                      // an odd byte
      {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xBD\xA0\xE5\xA5\xBD"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},            // overlong
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
      {"\xE4\xBD", "\xEF\xBF\xBD"},                        // cut short
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeAnswerText(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

TEST(HttpSettings, TheCommandLineBeatsTheStoredSettingWhichBeatsTheDefault) {
  // The preferences are shared by the process, so left-over values are removed before the defaults
  // can be checked.
  eng::prefs().deleteKey(PrefKeys::HTTP_URL);
  eng::prefs().deleteKey(PrefKeys::HTTP_KEY);
  eng::prefs().deleteKey(PrefKeys::HTTP_TIMEOUT);
  HttpSettings s = HttpSettings::Load();
  EXPECT_EQ(s.url, "http://127.0.0.1:9527/tile");
  EXPECT_TRUE(HttpSettings::ValidKey(s.key));
  EXPECT_EQ(s.timeoutMs, 6000);

  eng::prefs().setString(PrefKeys::HTTP_URL, "http://example.test/x");
  eng::prefs().setString(PrefKeys::HTTP_KEY, std::string(32, 'a'));
  eng::prefs().setInt(PrefKeys::HTTP_TIMEOUT, 900);
  s = HttpSettings::Load();
  EXPECT_EQ(s.url, "http://example.test/x");
  EXPECT_EQ(s.key, std::string(32, 'a'));
  EXPECT_EQ(s.timeoutMs, 900);

  HttpSettings::SetUrlOverride("http://127.0.0.1:1/y");
  EXPECT_EQ(HttpSettings::Load().url, "http://127.0.0.1:1/y");
  // The override is static and outlives this block; unless it is taken off, each later Load would
  // answer with it.
  HttpSettings::SetUrlOverride(std::nullopt);

  eng::log::LogCapture log;
  eng::prefs().setString(PrefKeys::HTTP_KEY, "SECRET-but-not-hex");
  eng::prefs().setInt(PrefKeys::HTTP_TIMEOUT, -5);
  s = HttpSettings::Load();
  EXPECT_EQ(s.key, HttpSettings::DEFAULT_KEY) << "an unusable key falls back";
  EXPECT_EQ(s.timeoutMs, 6000);
  // Without this check the loop below would pass on an empty log; a message must exist and must
  // not quote the key.
  ASSERT_FALSE(log.entries().empty());
  for (const auto& e : log.entries()) EXPECT_EQ(e.text.find("SECRET"), std::string::npos) << e.text;

  eng::prefs().deleteKey(PrefKeys::HTTP_URL);
  eng::prefs().deleteKey(PrefKeys::HTTP_KEY);
  eng::prefs().deleteKey(PrefKeys::HTTP_TIMEOUT);
}
