// A real HTTP server on 127.0.0.1 at a free port, for the server client's tests. It
// records every request body, checks its signature with the built-in key, and answers
// with 200 and a JSON echo, an error status, a body over the client's limit, or not at all (it holds the request until
// the test ends). It stops itself after kMaxRequests requests or kLifetime, whichever
// comes first, and when destroyed.
#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "game/data/http_settings.hpp"
#include "game/data/http_transport.hpp"
#include "game/data/http_types.hpp"

class LoopbackServer {
 public:
  enum class Mode { Answer, Error, Stall, Huge };
  static constexpr int kMaxRequests = 200;
  static constexpr auto kLifetime = std::chrono::seconds(60);
  static constexpr auto kStallHold = std::chrono::seconds(30);  // well past any wait of a test

  explicit LoopbackServer(Mode mode) : mode_(mode) {
    server_.new_task_queue = [] { return new httplib::ThreadPool(24); };
    server_.set_keep_alive_max_count(1);  // one request per connection: stop() need not wait out keep-alive
    server_.Post("/tile", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Bound already: connections wait in the backlog until the listener thread accepts.
    listener_ = std::thread([this] { server_.listen_after_bind(); });
    watchdog_ = std::thread([this] {
      std::unique_lock lock(m_);
      cv_.wait_for(lock, kLifetime, [&] { return stopping_; });
      stopping_ = true;
      cv_.notify_all();
      lock.unlock();
      // stop() does nothing until the listener runs, so a server destroyed at once would
      // leave the listener accepting for ever: wait (bounded) for it to start first.
      for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      server_.stop();
    });
  }
  ~LoopbackServer() {
    {
      std::lock_guard lock(m_);
      stopping_ = true;
      cv_.notify_all();
    }
    watchdog_.join();
    listener_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/tile"; }
  int Hits() const { return hits_.load(); }
  std::vector<std::string> Bodies() const {
    std::lock_guard lock(m_);
    return bodies_;
  }
  // Requests whose signature matched the one the server computes itself.
  int SignedRight() const { return signedRight_.load(); }

 private:
  void Handle(const httplib::Request& req, httplib::Response& res) {
    if (++hits_ > kMaxRequests) {
      res.status = 503;
      return;
    }
    const auto record = HttpReqData::FromBody(req.body);
    if (record && record->md5 == HttpSignature(HttpSettings::DEFAULT_KEY, record->cmd, record->data.value_or("")))
      ++signedRight_;
    {
      std::lock_guard lock(m_);
      bodies_.push_back(req.body);
    }
    switch (mode_) {
      case Mode::Stall: {
        std::unique_lock lock(m_);
        cv_.wait_for(lock, kStallHold, [&] { return stopping_; });
        res.status = 503;
        return;
      }
      case Mode::Error:
        res.status = 500;
        res.set_content("broken", "text/plain");
        return;
      case Mode::Huge:
        res.set_content(std::string(HttpTransport::kMaxAnswerBytes + 1, 'x'), "text/plain");
        return;
      case Mode::Answer:
        nlohmann::json echo = {{"data", record && record->data ? *record->data : ""}};
        res.set_content(echo.dump(), "application/json");
        return;
    }
  }

  const Mode mode_;
  httplib::Server server_;
  int port_ = -1;
  std::atomic<int> hits_{0};
  std::atomic<int> signedRight_{0};
  mutable std::mutex m_;
  std::condition_variable cv_;
  bool stopping_ = false;
  std::vector<std::string> bodies_;
  std::thread listener_;
  std::thread watchdog_;
};
