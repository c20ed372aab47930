// devserver: a stand-in for the game server on 127.0.0.1, for trying the client by hand.
// It checks the signature of every request and answers command 1 with a JSON body; it
// can answer slowly, with an error status or not at all. It stops by itself after
// --max-requests requests or --max-seconds seconds. Request bodies over 1 MiB are
// refused with 413.
#include <CLI/CLI.hpp>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "game/data/http_settings.hpp"
#include "game/data/http_types.hpp"

namespace {

constexpr std::size_t kMaxBodyBytes = 1u << 20;

// CLI11 writes parsed values straight into these members, so each initialiser is the default for
// an option left off. delayMs matters only in slow mode and status only in error mode.
struct Options {
  int port = 9527;
  std::string path = "/tile";
  std::string key = HttpSettings::DEFAULT_KEY;
  std::string mode = "answer";  // answer | slow | error | silent
  int delayMs = 3000;
  int status = 500;
  int maxRequests = 1000;
  int maxSeconds = 3600;
};

// A one-way latch shared by the request handlers, the watchdog and main. Nothing sets stop back to
// false, so a wait that begins after Stop returns at once, and calling Stop twice does no harm.
struct Stopper {
  std::mutex m;
  std::condition_variable cv;
  bool stop = false;
  void Stop() {
    std::lock_guard lock(m);
    stop = true;
    cv.notify_all();
  }
  // Sleeps up to `d`; true when the server is stopping.
  bool WaitFor(std::chrono::milliseconds d) {
    std::unique_lock lock(m);
    // The predicate is tested before sleeping and after every wake-up, so a spurious wake-up does
    // not end the wait. On timeout the result is the current value of stop: false means the whole
    // delay passed.
    return cv.wait_for(lock, d, [&] { return stop; });
  }
};

// Runs the checks in a fixed order: an unreadable body gives 400, a wrong signature 403, an
// unknown command 404. A badly signed unknown command therefore gets 403, not 404.
void Answer(const Options& o, const httplib::Request& req, httplib::Response& res) {
  const auto record = HttpReqData::FromBody(req.body);
  if (!record) {
    res.status = 400;
    res.set_content(R"({"error":"body is not req=<request record>"})", "application/json");
    return;
  }
  // Recomputed with this server's key, so a client that signs with a different key gets 403 until
  // --key matches it.
  const std::string expected = HttpSignature(o.key, record->cmd, record->data.value_or(""));
  if (record->md5 != expected) {
    std::printf("command %d: bad signature\n", record->cmd);
    res.status = 403;
    res.set_content(R"({"error":"bad signature"})", "application/json");
    return;
  }
  if (record->cmd != HttpCMD::GET_LOGIN_DATA) {
    res.status = 404;
    res.set_content(R"({"error":"unknown command"})", "application/json");
    return;
  }
  nlohmann::json body = {{"cmd", record->cmd}, {"uid", record->uid}, {"data", record->data.value_or("")},
                         {"serverTime", std::chrono::duration_cast<std::chrono::seconds>(
                                            std::chrono::system_clock::now().time_since_epoch()).count()}};
  std::printf("command %d: signature ok, answered\n", record->cmd);
  res.set_content(body.dump(), "application/json; charset=utf-8");
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{"devserver - a development game server on 127.0.0.1"};
  app.add_option("--port", o.port, "Port on 127.0.0.1 (default 9527)")->check(CLI::Range(1, 65535));
  app.add_option("--path", o.path, "Request path (default /tile)");
  app.add_option("--key", o.key, "Signing key, 32 lower-case hexadecimal characters (default: the game's built-in key)")
      ->check([](const std::string& k) { return HttpSettings::ValidKey(k) ? "" : "not 32 lower-case hex characters"; });
  app.add_option("--mode", o.mode, "answer, slow (after --delay-ms), error (status --status) or silent (never answers)")
      ->check(CLI::IsMember({"answer", "slow", "error", "silent"}));
  app.add_option("--delay-ms", o.delayMs, "Delay of the slow mode (default 3000)")->check(CLI::Range(0, 600000));
  app.add_option("--status", o.status, "Status of the error mode (default 500)")->check(CLI::Range(400, 599));
  app.add_option("--max-requests", o.maxRequests, "Stop after this many requests (default 1000)")->check(CLI::PositiveNumber);
  app.add_option("--max-seconds", o.maxSeconds, "Stop after this many seconds (default 3600)")->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  httplib::Server server;
  // A request is a signed record of a few hundred bytes; anything far beyond that is
  // refused (413) before it is read into memory.
  server.set_payload_max_length(kMaxBodyBytes);
  Stopper stopper;
  std::atomic<int> served{0};
  server.Post(o.path, [&](const httplib::Request& req, httplib::Response& res) {
    const int n = ++served;
    if (o.mode == "silent") {
      stopper.WaitFor(std::chrono::seconds(o.maxSeconds));  // holds the request until the server stops
      res.status = 503;
    } else if (o.mode == "error") {
      res.status = o.status;
      res.set_content(R"({"error":"told to fail"})", "application/json");
    } else {
      if (o.mode == "slow" && stopper.WaitFor(std::chrono::milliseconds(o.delayMs))) return;
      Answer(o, req, res);
    }
    if (n >= o.maxRequests) {
      std::printf("served %d requests; stopping\n", n);
      stopper.Stop();
    }
  });
  if (!server.bind_to_port("127.0.0.1", o.port)) {
    std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", o.port);
    return 1;
  }
  std::thread watchdog([&] {
    stopper.WaitFor(std::chrono::seconds(o.maxSeconds));
    stopper.Stop();
    server.stop();
  });
  std::printf("devserver: http://127.0.0.1:%d%s, mode %s\n", o.port, o.path.c_str(), o.mode.c_str());
  std::fflush(stdout);
  server.listen_after_bind();
  stopper.Stop();
  watchdog.join();
  return 0;
}
