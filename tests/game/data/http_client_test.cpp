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
#include "game/support/raw_reply_listener.hpp"
#include "game/support/scene_fixture.hpp"

using namespace std::chrono_literals;

namespace {

// Drives HttpClient and HttpManager against local servers and checks what a listener receives for
// each outcome. The fixture shortens the time-out, stores the server's address, subscribes one
// closure to GET_LOGIN_DATA and collects what arrives in `answers`. With a worker, requests travel
// on its own thread in real time and their answers are handed over during Step(), so tests
// alternate short sleeps with frames until a condition holds. Preferences must be written before
// Manager() is called. The tests without a thread build a client directly and let TryGetResponse
// do the sending.
struct Answer {
  int code;
  std::string text;
  int frame;
};

class HttpClientTest : public SceneTest {
 protected:
  // Six tries at 250 ms take about 1.5 s, well inside the 10 s that FramesUntil allows by default.
  static constexpr int kTimeoutMs = 250;

  void SetUp() override {
    SceneTest::SetUp();
    // Written before a test calls Manager(); a test that needs another value overwrites it before
    // that call, as the mid-request one does with 60000.
    eng::prefs().setInt(PrefKeys::HTTP_TIMEOUT, kTimeoutMs);
  }
  void TearDown() override {
    SceneTest::TearDown();  // destroys the manager, which stops its worker
    // The closure added in Manager() captures this fixture, so it must not stay subscribed after
    // the fixture is gone.
    HttpEventManager::instance().Remove();
    // eng::prefs() is shared by the tests of this process, so a key left behind would hand this
    // test's address or time-out to the next one.
    eng::prefs().deleteKey(PrefKeys::HTTP_URL);
    eng::prefs().deleteKey(PrefKeys::HTTP_TIMEOUT);
  }

  // Stores the address first, then initialises the manager, then subscribes, so the listener is in
  // place before the caller's first post. The returned reference lets a test chain HttpPost onto
  // it.
  HttpManager& Manager(const std::string& url) {
    eng::prefs().setString(PrefKeys::HTTP_URL, url);
    HttpManager& m = HttpManager::instance();
    m.Init();
    HttpEventManager::instance().AddEvent(
        HttpCMD::GET_LOGIN_DATA, EventListener::Closure<int, std::string>(nullptr, 1, [this](const int& code, const std::string& text) {
          answers.push_back({code, text, frame});
        }));
    return m;
  }
  // Runs frames until `done` holds, for at most `limit` of real time.
  bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    // A steady clock, so a change of the system time cannot shorten or stretch the wait. `done` is
    // tested before the deadline, so a condition that already holds runs no frame.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      // Gives the worker real time between frames; without the pause thousands of frames could
      // pass before a single reply arrives.
      std::this_thread::sleep_for(2ms);
      ++frame;
      Step();
    }
    return true;
  }
  // Waits (no frames) until the worker has queued `n` answers.
  static bool AnswersQueued(HttpManager& m, std::size_t n) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    // No Step() runs here, so nothing is delivered and the count can build up to `n`. With frames
    // running, answers would be taken out as they came.
    while (m.Client().AnswersWaiting() < n)
      if (std::chrono::steady_clock::now() > end) return false;
      else std::this_thread::sleep_for(2ms);
    return true;
  }

  std::vector<Answer> answers;
  // Advanced by FramesUntil and not by Step(), so an answer delivered in its first frame carries
  // 1, while a test that calls Step() itself stays at 0.
  int frame = 0;
};

// Without the worker thread (a browser build has none) the poll sends: every request waiting
// is answered within the one loop over TryGetResponse, in order, and a time-out is still
// tried six times.
TEST(HttpClientWithoutThread, ThePollSendsEachWaitingRequestAndHandsBackItsAnswer) {
  LoopbackServer server(LoopbackServer::Mode::Answer);
  HttpClient client(2000, /*background=*/false);
  EXPECT_FALSE(client.Background());
  // AddHttpReq sends the text as the whole body, which is why the server sees plain "1"; the req=
  // wrapper with its signature comes from HttpPost.
  for (const char* d : {"1", "2", "3"}) client.AddHttpReq(HttpCMD::GET_LOGIN_DATA, HttpType::Post, server.Url(), false, d);
  EXPECT_EQ(server.Hits(), 0) << "nothing is sent before the poll";
  int answered = 0;
  std::unique_ptr<HttpPack> pack;
  // `pack` is reused, each successful call replacing the answer before it. The loop ends when no
  // request is left to send.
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
  // Counts the polls that returned false. Tries one to five time out and leave the request
  // waiting, so this reaches 5; the sixth try yields the answer, and its true result skips the
  // increment. The cap of 20 ends the loop if no answer comes.
  int polls = 0;
  while (!client.TryGetResponse(pack) && polls < 20) ++polls;
  // If the cap ended the loop, `pack` is still null and must not be dereferenced below.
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
  // Six hits but one answer: the retries stay inside the client, and a listener hears of the
  // request once.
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
  // The server echoes the data it read. The &, = and space would come back changed or cut if the
  // body were treated as form fields, so this shows that they travel as they are.
  EXPECT_EQ(answers[0].text, R"({"data":"a&b=c d"})");
  EXPECT_EQ(server.SignedRight(), 1);
  ASSERT_EQ(server.Bodies().size(), 1u);
  const std::string body = server.Bodies()[0];
  // rfind at position 0 is a starts-with test. It fixes the order of the fields up to md5, while
  // the digest itself is covered by SignedRight().
  EXPECT_EQ(body.rfind(R"(req={"cmd":1,"uid":1,"data":"a&b=c d","md5":")", 0), 0u) << body;
}

TEST_F(HttpClientTest, AnErrorStatusArrivesAsTheProtocolErrorCode) {
  LoopbackServer server(LoopbackServer::Mode::Error);
  Manager(server.Url()).HttpPost(HttpCMD::GET_LOGIN_DATA, "x");
  ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(server.Hits(), 1) << "only time-outs are retried";
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].code, static_cast<int>(WebStatus::ProtocolError));
  EXPECT_EQ(answers[0].text, "");
}

TEST_F(HttpClientTest, AnAnswerOverTheSizeLimitArrivesAsTooLongWithoutItsBody) {
  LoopbackServer server(LoopbackServer::Mode::Huge);
  Manager(server.Url()).HttpPost(HttpCMD::GET_LOGIN_DATA, "x");
  ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers[0].code, static_cast<int>(WebStatus::MessageLengthLimitExceeded));
  // The part already received is dropped, so a listener cannot take a cut-off body for a whole
  // one.
  EXPECT_EQ(answers[0].text, "");
}

TEST_F(HttpClientTest, NoServerOnThePortArrivesAsAConnectFailure) {
  int port = 0;
  {
    // The server is destroyed at the end of this scope, which leaves a port number that was valid
    // a moment ago but has no listener now.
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
  // The three answers must be waiting before the frame runs, or one Step() might find the first
  // and leave the others for later frames.
  ASSERT_TRUE(AnswersQueued(m, 3));
  Step();
  ASSERT_EQ(answers.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(answers[i].text, R"({"data":")" + std::to_string(i + 1) + "\"}");
    EXPECT_EQ(answers[i].frame, 0);
  }
}

TEST_F(HttpClientTest, AFullQueueRefusesAtOnceAndTimeOutRetriesIntoItDoNotBlockTheGame) {
  LoopbackServer server(LoopbackServer::Mode::Stall);
  HttpManager& m = Manager(server.Url());
  // Posts until one is refused: one in flight and ten queued at most. None of them waits,
  // so the bound on the whole run only catches a post that blocks.
  auto posting = std::async(std::launch::async, [&] {
    std::vector<int> codes;
    // Stops at the first code other than QUEUED, so the last element is the refusal and those
    // before it were accepted. The limit of 20 ends the loop if the queue never fills.
    while (codes.size() < 20 && (codes.empty() || codes.back() == HttpCode::QUEUED))
      codes.push_back(m.HttpPost(HttpCMD::GET_LOGIN_DATA, std::to_string(codes.size())));
    return codes;
  });
  // A future from std::async waits for its task when destroyed, so a blocked post has to be
  // released before the assertion below may leave the test.
  const bool returned = posting.wait_for(5s) == std::future_status::ready;
  if (!returned) m.Client().Clear();  // releases a waiting sender, so the test ends
  ASSERT_TRUE(returned) << "a post waited for room in the queue";
  const std::vector<int> codes = posting.get();
  // The count depends on timing. If the worker has not yet taken the first request, ten fit and
  // the eleventh is refused; if it has, one is in flight, ten wait and the twelfth is refused.
  ASSERT_GE(codes.size(), 11u);
  ASSERT_LE(codes.size(), 12u);
  EXPECT_EQ(codes.back(), static_cast<int>(WebStatus::SendQueueFull));
  // The first time-out goes back into a full queue; the worker keeps taking requests.
  const int accepted = static_cast<int>(codes.size()) - 1;
  // With 12 codes, 11 were accepted, and their first tries make 11 hits at most. Reaching 13
  // therefore needs two retries, which shows that timed-out requests got back in.
  ASSERT_TRUE(FramesUntil([&] { return server.Hits() >= accepted + 2; })) << "hits: " << server.Hits();
  // Retries wait behind the other requests. If the first one were tried six times in a row, it
  // would have been answered by now.
  EXPECT_TRUE(answers.empty()) << "no request has used its six tries yet";
  // Stopping with requests queued and one in flight.
  auto stop = std::async(std::launch::async, [&] { m.Client().Clear(); });
  ASSERT_EQ(stop.wait_for(5s), std::future_status::ready) << "the worker did not stop";
  EXPECT_EQ(m.HttpPost(HttpCMD::GET_LOGIN_DATA, "late"), static_cast<int>(WebStatus::RequestCanceled));
}

TEST(HttpClientWithoutThread, AFullQueueRefusesAtOnce) {
  HttpClient client(100, /*background=*/false);
  // No thread takes requests out and TryGetResponse is not called, so exactly kQueueCapacity fit.
  // Nothing is sent, so the address needs no server.
  for (std::size_t i = 0; i < HttpClient::kQueueCapacity; ++i)
    EXPECT_EQ(client.AddHttpReq(HttpCMD::GET_LOGIN_DATA, HttpType::Post, "http://127.0.0.1:1/tile", false, "x"),
              HttpCode::QUEUED);
  EXPECT_EQ(client.AddHttpReq(HttpCMD::GET_LOGIN_DATA, HttpType::Post, "http://127.0.0.1:1/tile", false, "x"),
            static_cast<int>(WebStatus::SendQueueFull));
}

// Replies no HTTP client should take, from a listener on the loopback address: each one
// is answered with code 11, and the same worker goes on to answer the next request.
TEST_F(HttpClientTest, AReplyThatIsNotWellFormedHttpArrivesAsAProtocolViolationAndTheWorkerGoesOn) {
  struct Case {
    const char* name;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {"another protocol's greeting", "SSH-2.0-OpenSSH_9.2\r\nProtocol mismatch.\r\n"},
      {"a 10 MB header", "HTTP/1.1 200 OK\r\nX-Padding: " + std::string(10u << 20, 'a') + "\r\nContent-Length: 2\r\n\r\nok"},
      {"a status line that is not one", "HTTP/1.1 OK 200\r\n\r\n"},
  };
  LoopbackServer good(LoopbackServer::Mode::Answer);
  HttpManager& m = Manager(good.Url());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawReplyListener bad(c.reply);
    // Cleared for each case, so index 0 is the answer to the bad reply and index 1 the answer to
    // the request after it.
    answers.clear();
    // HttpPost sends to the address stored in the preference, which is the good server's, so the
    // bad address has to go to the client directly.
    m.Client().AddHttpReq(HttpCMD::GET_LOGIN_DATA, HttpType::Post, bad.Url(), false, "req=x");
    m.HttpPost(HttpCMD::GET_LOGIN_DATA, "after");
    ASSERT_TRUE(FramesUntil([&] { return answers.size() == 2; })) << "answers: " << answers.size();
    EXPECT_EQ(answers[0].code, static_cast<int>(WebStatus::ServerProtocolViolation));
    EXPECT_EQ(answers[0].text, "");
    EXPECT_EQ(answers[1].code, HttpCode::SUCCESS);
    EXPECT_EQ(bad.Connections(), 1) << "only time-outs are retried";
  }
  // A worker that died and was replaced would also have answered "after"; the count of one over
  // all three cases rules that out.
  EXPECT_EQ(m.Client().WorkersStarted(), 1);
}

TEST_F(HttpClientTest, ARequestThatCannotBeMadeIsAnsweredAndTheWorkerGoesOn) {
  LoopbackServer server(LoopbackServer::Mode::Answer);
  HttpManager& m = Manager(server.Url());
  // Even a request that cannot be sent yields an answer, so whoever posted it is not left waiting.
  m.Client().AddHttpReq(HttpCMD::GET_LOGIN_DATA, HttpType::Post, "nosuchscheme://127.0.0.1/tile", false, "req=");
  m.HttpPost(HttpCMD::GET_LOGIN_DATA, "after");
  ASSERT_TRUE(FramesUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers[0].code, static_cast<int>(WebStatus::UnknownError));
  EXPECT_EQ(answers[1].text, R"({"data":"after"})");
  EXPECT_FALSE(m.Client().WorkerEnded());
  EXPECT_EQ(m.Client().WorkersStarted(), 1);
}

TEST_F(HttpClientTest, DestroyingTheManagerMidRequestStopsTheWorkerAtOnce) {
  LoopbackServer server(LoopbackServer::Mode::Stall);
  // A minute is far beyond the 5 s allowed below, so stopping in time means that the request was
  // cut off and did not run out by itself.
  eng::prefs().setInt(PrefKeys::HTTP_TIMEOUT, 60000);
  HttpManager& m = Manager(server.Url());
  m.HttpPost(HttpCMD::GET_LOGIN_DATA, "x");
  // The server has the request now, so the worker is in the middle of waiting for its reply.
  ASSERT_TRUE(FramesUntil([&] { return server.Hits() == 1; }));
  auto stop = std::async(std::launch::async, [&] { eng::scene().clear(); });
  ASSERT_EQ(stop.wait_for(5s), std::future_status::ready) << "destroying the manager waited for the request";
  EXPECT_FALSE(HttpManager::HasInstance());
}

TEST_F(HttpClientTest, TheSigningKeyNeverReachesTheLog) {
  LoopbackServer server(LoopbackServer::Mode::Answer);
  // Started before the manager exists, so the lines of its start-up are captured too.
  eng::log::LogCapture log;
  Manager(server.Url()).HttpPost(HttpCMD::GET_LOGIN_DATA, "x");
  ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
  eng::scene().clear();  // the worker logs too: stop it before reading the log
  // Computed from the same key, command and data as the post, so this is the digest that went out.
  const std::string signature = HttpSignature(HttpSettings::DEFAULT_KEY, HttpCMD::GET_LOGIN_DATA, "x");
  bool sent = false;
  for (const auto& e : log.entries()) {
    EXPECT_EQ(e.text.find(HttpSettings::DEFAULT_KEY), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find(signature), std::string::npos) << e.text;
    sent = sent || e.text.rfind("发送协议 1 ", 0) == 0;
  }
  // An empty log would pass both searches above; this shows that the request was logged.
  EXPECT_TRUE(sent);
}

}  // namespace
