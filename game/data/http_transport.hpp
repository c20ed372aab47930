// One POST over libcurl, cancellable from another thread. The worker thread calls Post();
// any thread may call Cancel(), which ends a transfer in flight at once (the worker waits
// in curl_multi_poll, which curl_multi_wakeup interrupts) and every later one. libcurl is
// loaded by the first Post (game/data/curl_library.hpp), so making a transport costs nothing.
#pragma once
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

struct HttpAnswer {
  int code = 0;                         // HTTP status, or a WebStatus on failure
  std::optional<std::string> response;  // the body as text; only for a successful answer
  std::string failure;                  // what went wrong, for the log (empty on success)
};

class HttpTransport {
 public:
  // Answers longer than this fail with MessageLengthLimitExceeded instead of filling memory.
  static constexpr std::size_t kMaxAnswerBytes = 8u << 20;

  HttpTransport();
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // Transport failures come back as codes (a libcurl that cannot be loaded as UnknownError);
  // a request that cannot even be made (a malformed or unsupported address, no memory)
  // throws std::runtime_error.
  HttpAnswer Post(const std::string& url, const std::string& body, int timeoutMs);
  void Cancel();
  bool Cancelled() const { return cancelled.load(); }

 private:
  // CURLM*, kept out of the header; made by the first Post, read by Cancel on another thread.
  std::atomic<void*> multi{nullptr};
  std::atomic<bool> cancelled{false};
};
