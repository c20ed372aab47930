// HttpClient: sends packs from a background worker thread and hands the answers back.
//
//   main thread                       worker thread
//   AddHttpReq -> sendList (10) ----> Post over HTTP, time-out retried up to 5 times
//   TryGetResponse <- receiveList (10) <-+
//
// A time-out retry goes to the back of sendList. The worker is that queue's only
// consumer, so it never waits to put a retry back: when the queue is full the pack waits
// in the worker's own overflow list and moves into the queue as soon as the worker has
// taken the next pack off it (the queue's order is kept, and nothing blocks).
// A full sendList refuses a request at once (AddHttpReq's code): the game never waits on
// the network. Every request taken is answered: a reply that is not HTTP comes back as
// ServerProtocolViolation (11), a request that cannot be made as UnknownError (16), and
// the worker goes on. Should the worker still end on an unexpected error, the next
// TryGetResponse starts a new one (the pack in hand is lost). Clear() and the destructor
// stop the worker at once, also mid-request; later requests are refused.
//
// Without the worker (`background = false`, or where no thread can start, as in a browser
// build without shared memory) TryGetResponse sends the oldest waiting pack itself, one
// per call, while receiveList has room: the caller's loop over the answers sends them all.
#pragma once
#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <thread>

#include "game/data/block_queue.hpp"
#include "game/data/http_transport.hpp"
#include "game/data/http_types.hpp"

class HttpClient {
 public:
  static constexpr std::size_t kQueueCapacity = 10;
  static constexpr int kRetries = 5;
  static constexpr int kDefaultTimeoutMs = 6000;

  explicit HttpClient(int timeoutMs = kDefaultTimeoutMs, bool background = true);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Never waits: HttpCode::QUEUED, or at once SendQueueFull while sendList holds 10 packs
  // (nothing is sent; the caller may post again later), RequestCanceled once stopped.
  int AddHttpReq(int key, HttpType type, const std::string& url, bool encry, const std::string& param);
  // Main thread: never waits.
  bool TryGetResponse(std::unique_ptr<HttpPack>& pack);
  void Clear();

  std::size_t AnswersWaiting() const { return receiveList.count(); }
  int WorkersStarted() const { return workersStarted; }
  bool WorkerEnded() const { return workerEnded.load(); }
  bool Background() const { return !threadless; }

 private:
  using PackPtr = std::unique_ptr<HttpPack>;
  void StartWorker();
  void Work();
  bool NextPack(PackPtr& pack);
  void Send(HttpPack& pack);
  void SendCaught(HttpPack& pack);
  void HandleRecive(PackPtr pack);
  void SendOneHere();

  const int timeoutMs;
  BlockQueue<PackPtr> sendList{kQueueCapacity};
  BlockQueue<PackPtr> receiveList{kQueueCapacity};
  std::deque<PackPtr> overflow;  // worker thread only
  HttpTransport transport;
  std::thread sendTask;
  std::atomic<bool> workerEnded{false};
  std::atomic<bool> stopping{false};
  int workersStarted = 0;
  bool threadless = false;
  std::deque<PackPtr> waiting;  // threadless: packs not sent yet, oldest first
};
