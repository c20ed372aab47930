// The server client against a real HTTP server on the loopback address. Frames are the
// game's fixed-step frames; the network itself runs in real time, so every wait for it is
// bounded and the request time-out is shortened through its setting.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "eng/core/log.hpp"
#include "eng/platform/prefs.hpp"
#include "game/core/double_event_base.hpp"
#include "game/data/http_client.hpp"
#include "game/data/http_manager.hpp"
#include "game/data/pref_keys.hpp"
#include "game/support/loopback_server.hpp"
#include "game/support/scene_fixture.hpp"

using namespace std::chrono_literals;

namespace {

// What one call of the listener received, with the frame count at that moment, so a test can tell
// whether several answers came in the same frame.
struct Answer {
  int code;
  std::string text;
  int frame;
};

class HttpClientTest : public SceneTest {
 protected:
  // Six tries at this length take about 1.5 seconds, well within the ten seconds that FramesUntil
  // allows.
  static constexpr int kTimeoutMs = 250;

  void SetUp() override {
    SceneTest::SetUp();
    eng::prefs().setInt(PrefKeys::HTTP_TIMEOUT, kTimeoutMs);
  }
  void TearDown() override {
    SceneTest::TearDown();  // destroys the manager, which stops its worker
    // The listener added in Manager() captures this fixture, and the event manager is shared
    // between tests, so the listener must not stay behind.
    HttpEventManager::instance().Remove();
    eng::prefs().deleteKey(PrefKeys::HTTP_URL);
    eng::prefs().deleteKey(PrefKeys::HTTP_TIMEOUT);
  }

  // Stores the address before Init, then registers a listener that records each answer. A test
  // that needs another time-out has to store it before calling this.
  HttpManager& Manager(const std::string& url) {
    eng::prefs().setString(PrefKeys::HTTP_URL, url);
    HttpManager& m = HttpManager::instance();
    m.Init();
    // The listener fills a plain vector without a lock. That works because answers are handed out
    // during Step(), on the test's own thread, and not by the worker.
    HttpEventManager::instance().AddEvent(
        HttpCMD::GET_LOGIN_DATA, EventListener::Closure<int, std::string>(nullptr, 1, [this](const int& code, const std::string& text) {
          answers.push_back({code, text, frame});
        }));
    return m;
  }
  // Runs frames until `done` holds, for at most `limit` of real time.
  bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(2ms);
      // Counted up before the step, so an answer carries the number of the frame that delivered
      // it. A direct call to Step() leaves the count as it was.
      ++frame;
      Step();
    }
    return true;
  }
  // Waits (no frames) until the worker has queued `n` answers.
  static bool AnswersQueued(HttpManager& m, std::size_t n) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    // No frame runs in this loop, so finished answers pile up in the client's queue and are not
    // handed to the listener.
    while (m.Client().AnswersWaiting() < n)
      if (std::chrono::steady_clock::now() > end) return false;
      else std::this_thread::sleep_for(2ms);
    return true;
  }

  std::vector<Answer> answers;
  int frame = 0;
};

// Without the worker thread (a browser build has none) the poll sends: every request waiting
// is answered within the one loop over TryGetResponse, in order, and a time-out is still
// tried six times.
TEST(HttpClientWithoutThread, ThePollSendsEachWaitingRequestAndHandsBackItsAnswer) {
  LoopbackServer server(LoopbackServer::Mode::Answer);
  HttpClient client(2000, /*background=*/false);
  EXPECT_FALSE(client.Background());
  for (const char* d : {"1", "2", "3"}) client.AddHttpReq(HttpCMD::GET_LOGIN_DATA, HttpType::Post, server.Url(), false, d);
  EXPECT_EQ(server.Hits(), 0) << "nothing is sent before the poll";
  int answered = 0;
  std::unique_ptr<HttpPack> pack;
  // Each call sends one waiting request and returns its answer, and the call that finds nothing
  // left returns false and ends the loop.
  while (client.TryGetResponse(pack)) {
    EXPECT_EQ(pack->code, HttpCode::SUCCESS);
    ++answered;
  }
  EXPECT_EQ(answered, 3);
  EXPECT_EQ(server.Bodies(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(client.WorkersStarted(), 0);
}

TEST(HttpClientWithoutThread, ATimeOutIsTriedSixTimesBeforeItsAnswer) {
  LoopbackServer server(LoopbackServer::Mode::Stall);
  HttpClient client(100, /*background=*/false);
  client.AddHttpReq(HttpCMD::GET_LOGIN_DATA, HttpType::Post, server.Url(), false, "x");
  std::unique_ptr<HttpPack> pack;
  // The first five polls each make one try, return false and raise the count to 5. The sixth
  // returns the pack, which ends the loop before another increment, hence six hits but five
  // counted polls. The cap of 20 keeps a client that never gives up from hanging the test.
  int polls = 0;
  while (!client.TryGetResponse(pack) && polls < 20) ++polls;
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->code, HttpCode::TIME_OUT);
  EXPECT_EQ(server.Hits(), 6);
  EXPECT_EQ(polls, 5) << "one try per poll";
}

TEST_F(HttpClientTest, AServerThatNeverAnswersGetsTheRequestSixTimesThenListenersHearTimeOut) {
  LoopbackServer server(LoopbackServer::Mode::Stall);
  Manager(server.Url()).HttpPost(HttpCMD::GET_LOGIN_DATA, "x");
  ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(server.Hits(), 6);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].code, HttpCode::TIME_OUT);
  EXPECT_EQ(answers[0].text, "");
}

TEST_F(HttpClientTest, ASuccessArrivesWithItsStatusAndBodyAndTheServerAgreesWithTheSignature) {
  LoopbackServer server(LoopbackServer::Mode::Answer);
  Manager(server.Url()).HttpPost(HttpCMD::GET_LOGIN_DATA, "a&b=c d");
  ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].code, HttpCode::SUCCESS);
  EXPECT_EQ(answers[0].text, R"({"data":"a&b=c d"})");
  // The server works out the signature for itself, so the body check below can stop where the
  // signature's value begins.
  EXPECT_EQ(server.SignedRight(), 1);
  ASSERT_EQ(server.Bodies().size(), 1u);
  const std::string body = server.Bodies()[0];
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // ampersand, the equals sign and the space arrive just as they were given.
  EXPECT_EQ(body.rfind(R"(req={"cmd":1,"uid":1,"data":"a&b=c d","md5":")", 0), 0u) << body;
}

TEST_F(HttpClientTest, AnErrorStatusArrivesAsTheProtocolErrorCode) {
  LoopbackServer server(LoopbackServer::Mode::Error);
  Manager(server.Url()).HttpPost(HttpCMD::GET_LOGIN_DATA, "x");
  ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(server.Hits(), 1) << "only time-outs are retried";
  ASSERT_EQ(answers.size(), 1u);
  // Listeners receive the client's own status value here, not the HTTP status number the server
  // sent.
  EXPECT_EQ(answers[0].code, static_cast<int>(WebStatus::ProtocolError));
  EXPECT_EQ(answers[0].text, "");
}

TEST_F(HttpClientTest, AnAnswerOverTheSizeLimitArrivesAsTooLongWithoutItsBody) {
  LoopbackServer server(LoopbackServer::Mode::Huge);
  Manager(server.Url()).HttpPost(HttpCMD::GET_LOGIN_DATA, "x");
  ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers[0].code, static_cast<int>(WebStatus::MessageLengthLimitExceeded));
  EXPECT_EQ(answers[0].text, "");
}

TEST_F(HttpClientTest, NoServerOnThePortArrivesAsAConnectFailure) {
  int port = 0;
  {
    // The server is created only to obtain a free port. Once it is destroyed nothing listens
    // there, so the connection is refused.
    LoopbackServer gone(LoopbackServer::Mode::Answer);
    port = gone.port();
  }
  Manager("http://127.0.0.1:" + std::to_string(port) + "/tile").HttpPost(HttpCMD::GET_LOGIN_DATA, "x");
  ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers[0].code, static_cast<int>(WebStatus::ConnectFailure));
}

TEST_F(HttpClientTest, AnswersWaitingAtOneFrameAreAllDeliveredInThatFrameInOrder) {
  LoopbackServer server(LoopbackServer::Mode::Answer);
  HttpManager& m = Manager(server.Url());
  for (const char* d : {"1", "2", "3"}) m.HttpPost(HttpCMD::GET_LOGIN_DATA, d);
  // All three answers have to be waiting before the single step below, or they could be spread
  // over several frames.
  ASSERT_TRUE(AnswersQueued(m, 3));
  Step();
  ASSERT_EQ(answers.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(answers[i].text, R"({"data":")" + std::to_string(i + 1) + "\"}");
    // Step() was called directly, so the fixture's frame count is still 0.
    EXPECT_EQ(answers[i].frame, 0);
  }
}

TEST_F(HttpClientTest, TimeOutRetriesIntoAFullQueueDoNotBlockTheGameAndShutDownIsPrompt) {
  LoopbackServer server(LoopbackServer::Mode::Stall);
  HttpManager& m = Manager(server.Url());
  // One in flight and ten queued: the first time-out has to go back into a full queue.
  for (int i = 0; i < 11; ++i) m.HttpPost(HttpCMD::GET_LOGIN_DATA, std::to_string(i));
  // The twelfth waits for room: one time-out's worth, not for ever.
  auto twelfth = std::async(std::launch::async, [&] { m.HttpPost(HttpCMD::GET_LOGIN_DATA, "11"); });
  const bool taken = twelfth.wait_for(5s) == std::future_status::ready;
  // A future from std::async waits for its task when destroyed, so a sender still stuck here would
  // hang the test after the failed assertion.
  if (!taken) m.Client().Clear();  // releases the waiting sender, so the test ends
  ASSERT_TRUE(taken) << "the worker stopped taking requests";
  // There are only twelve requests, so a thirteenth hit proves that at least one timed-out request
  // went back through the queue and was sent again.
  ASSERT_TRUE(FramesUntil([&] { return server.Hits() >= 13; })) << "hits: " << server.Hits();
  EXPECT_TRUE(answers.empty()) << "no request has used its six tries yet";
  // Stopping with requests queued and one in flight.
  auto stop = std::async(std::launch::async, [&] { m.Client().Clear(); });
  ASSERT_EQ(stop.wait_for(5s), std::future_status::ready) << "the worker did not stop";
}

TEST_F(HttpClientTest, ARequestThatCannotBeMadeEndsTheWorkerAndTheNextPollStartsANewOne) {
  LoopbackServer server(LoopbackServer::Mode::Answer);
  HttpManager& m = Manager(server.Url());
  // Goes straight to the client, because the manager would use the stored address. A scheme the
  // client cannot handle makes the worker end with this request in hand.
  m.Client().AddHttpReq(HttpCMD::GET_LOGIN_DATA, HttpType::Post, "nosuchscheme://127.0.0.1/tile", false, "req=");
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!m.Client().WorkerEnded() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
  ASSERT_TRUE(m.Client().WorkerEnded());
  // The poll in this frame notices that the worker has ended and starts the second one.
  Step();
  EXPECT_EQ(m.Client().WorkersStarted(), 2);
  m.HttpPost(HttpCMD::GET_LOGIN_DATA, "after");
  ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
  // The failed request never gets an answer, not even an error, so the only answer belongs to the
  // request posted afterwards.
  ASSERT_EQ(answers.size(), 1u) << "the pack in hand is lost";
  EXPECT_EQ(answers[0].text, R"({"data":"after"})");
}

TEST_F(HttpClientTest, DestroyingTheManagerMidRequestStopsTheWorkerAtOnce) {
  LoopbackServer server(LoopbackServer::Mode::Stall);
  // A minute is far longer than the five seconds allowed below, so a stop that waited for the
  // request to time out would be noticed.
  eng::prefs().setInt(PrefKeys::HTTP_TIMEOUT, 60000);
  HttpManager& m = Manager(server.Url());
  m.HttpPost(HttpCMD::GET_LOGIN_DATA, "x");
  // Waits until the server has received the request, so that the manager is destroyed in the
  // middle of it and not before it was sent.
  ASSERT_TRUE(FramesUntil([&] { return server.Hits() == 1; }));
  auto stop = std::async(std::launch::async, [&] { eng::scene().clear(); });
  ASSERT_EQ(stop.wait_for(5s), std::future_status::ready) << "destroying the manager waited for the request";
  EXPECT_FALSE(HttpManager::HasInstance());
}

TEST_F(HttpClientTest, TheSigningKeyNeverReachesTheLog) {
  LoopbackServer server(LoopbackServer::Mode::Answer);
  // Opened before the manager is set up, so messages from its start are searched as well.
  eng::log::LogCapture log;
  Manager(server.Url()).HttpPost(HttpCMD::GET_LOGIN_DATA, "x");
  ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
  eng::scene().clear();  // the worker logs too: stop it before reading the log
  const std::string signature = HttpSignature(HttpSettings::DEFAULT_KEY, HttpCMD::GET_LOGIN_DATA, "x");
  // Without this flag the test would also pass on an empty log; the send message has to be there
  // for the search to mean anything.
  bool sent = false;
  for (const auto& e : log.entries()) {
    EXPECT_EQ(e.text.find(HttpSettings::DEFAULT_KEY), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find(signature), std::string::npos) << e.text;
    sent = sent || e.text.rfind("发送协议 1 ", 0) == 0;
  }
  EXPECT_TRUE(sent);
}

}  // namespace
