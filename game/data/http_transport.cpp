/*
 * Runs one HTTP POST at a time through libcurl's multi interface, so that a wait for the network
 * can be broken from another thread. Post sets up a request, drives it until libcurl reports it
 * done or the cancelled flag is seen, then turns the outcome into an HTTP status, a WebStatus code
 * or an exception. The multi handle is made once and kept for later posts, while the easy handle,
 * headers and buffers live for one call. Cancel and Post share only the two atomics.
 */
#include "game/data/http_transport.hpp"

#include <memory>
#include <stdexcept>

#include "game/data/curl_library.hpp"
#include "game/data/http_text.hpp"
#include "game/data/http_types.hpp"

namespace {

struct Received {
  std::string bytes;
  bool tooLong = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Received*>(user);
  const size_t n = size * count;
  // Tested before the append, so the kept body never passes the limit: with 8388000 bytes held, a
  // block of 1000 would make 8389000, above 8388608, and is refused whole.
  if (r->bytes.size() + n > HttpTransport::kMaxAnswerBytes) {
    r->tooLong = true;
    return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
  }
  r->bytes.append(data, n);
  return n;
}

WebStatus StatusOf(CURLcode c) {
  switch (c) {
    case CURLE_COULDNT_RESOLVE_HOST: return WebStatus::NameResolutionFailure;
    case CURLE_COULDNT_RESOLVE_PROXY: return WebStatus::ProxyNameResolutionFailure;
    case CURLE_COULDNT_CONNECT: return WebStatus::ConnectFailure;
    case CURLE_OPERATION_TIMEDOUT: return WebStatus::Timeout;
    case CURLE_SEND_ERROR: return WebStatus::SendFailure;
    case CURLE_RECV_ERROR: return WebStatus::ReceiveFailure;
    case CURLE_GOT_NOTHING: return WebStatus::ConnectionClosed;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
      return WebStatus::ServerProtocolViolation;
    case CURLE_PEER_FAILED_VERIFICATION: return WebStatus::TrustFailure;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
      return WebStatus::SecureChannelFailure;
    case CURLE_ABORTED_BY_CALLBACK: return WebStatus::RequestCanceled;
    default: return WebStatus::UnknownError;
  }
}

// Errors that mean the request could not be made at all, not that the network failed.
bool IsSetupError(CURLcode c) {
  return c == CURLE_URL_MALFORMAT || c == CURLE_UNSUPPORTED_PROTOCOL || c == CURLE_OUT_OF_MEMORY ||
         c == CURLE_FAILED_INIT || c == CURLE_BAD_FUNCTION_ARGUMENT || c == CURLE_NOT_BUILT_IN;
}

}  // namespace

HttpTransport::HttpTransport() = default;

HttpTransport::~HttpTransport() {
  // A multi handle exists only once the library is loaded.
  if (void* m = multi.load()) curlLibrary()->multi_cleanup(static_cast<CURLM*>(m));
}

void HttpTransport::Cancel() {
  // The flag must be set before the handle is read. Post stores its handle before it tests the
  // flag, so either Cancel finds a handle to wake or Post finds the flag set.
  cancelled = true;
  // A Post that has not made its multi handle yet sees `cancelled` before it waits.
  if (void* m = multi.load()) curlLibrary()->multi_wakeup(static_cast<CURLM*>(m));
}

HttpAnswer HttpTransport::Post(const std::string& url, const std::string& body, int timeoutMs) {
  HttpAnswer answer;
  if (cancelled) {
    answer.code = static_cast<int>(WebStatus::RequestCanceled);
    answer.failure = "request cancelled";
    return answer;
  }
  const CurlLibrary* curl = curlLibrary();
  if (!curl) {
    answer.code = static_cast<int>(WebStatus::UnknownError);
    answer.failure = "libcurl cannot be loaded";
    return answer;
  }
  // Keeping one multi handle across posts also keeps libcurl's connection cache, so a later post
  // can reuse an open connection.
  if (!multi.load()) {
    CURLM* made = curl->multi_init();
    if (!made) throw std::runtime_error("libcurl cannot start");
    multi = made;
  }
  std::unique_ptr<CURL, void (*)(CURL*)> easy(curl->easy_init(), curl->easy_cleanup);
  if (!easy) throw std::runtime_error("libcurl cannot make a request");
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(curl->slist_append(nullptr, "Expect:"),
                                                             curl->slist_free_all);  // no 100-continue round trip
  Received received;
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* e = easy.get();
  curl->easy_setopt(e, CURLOPT_URL, url.c_str());
  curl->easy_setopt(e, CURLOPT_POST, 1L);
  // libcurl keeps this pointer and does not copy the body, so `body` must stay unchanged until the
  // transfer is over. The size is given separately, so a body with zero bytes in it is sent whole.
  curl->easy_setopt(e, CURLOPT_POSTFIELDS, body.data());
  curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl->easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
  curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  // Without this libcurl may use signals for its time-outs, and signals concern the whole process,
  // not just the thread that runs Post.
  curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl->easy_setopt(e, CURLOPT_WRITEDATA, &received);
  curl->easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);

  auto* m = static_cast<CURLM*>(multi.load());
  curl->multi_add_handle(m, e);
  CURLcode result = CURLE_OK;
  bool done = false;
  while (!done) {
    int running = 0;
    if (curl->multi_perform(m, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    // The transfer's own result arrives only as a message; the return value of multi_perform tells
    // just whether the multi handle itself works.
    while (CURLMsg* msg = curl->multi_info_read(m, &queued))
      if (msg->msg == CURLMSG_DONE) {
        result = msg->data.result;
        done = true;
      }
    if (done) break;
    // Tested after the messages are read, so a transfer that has already finished keeps its real
    // result even when Cancel came in meanwhile.
    if (cancelled) {
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    // The 1000 ms is an upper bound: socket activity or a wakeup ends the wait sooner. A wakeup
    // that comes between the flag test and this call is not lost, because it makes the next poll
    // return at once.
    curl->multi_poll(m, nullptr, 0, 1000, nullptr);
  }
  // The easy handle must leave the multi handle before it is cleaned up at the end of this call;
  // after a cancel this also drops the unfinished transfer.
  curl->multi_remove_handle(m, e);
  // Once a connection was made, an error means the server's reply was not HTTP as libcurl
  // reads it (an HTTP/0.9 or other protocol's reply comes back as an unsupported protocol,
  // a header too large to hold as out of memory), not that the request could not be made.
  char* peer = nullptr;
  const bool reached = curl->easy_getinfo(e, CURLINFO_PRIMARY_IP, &peer) == CURLE_OK && peer && *peer;

  if (result == CURLE_OK) {
    long status = 0;
    curl->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    // libcurl counts any complete reply as a success, so error statuses are sorted out here: 404
    // becomes ProtocolError without a body, while 302 is returned as it is, since redirects are
    // not followed.
    if (status >= 400) {
      answer.code = static_cast<int>(WebStatus::ProtocolError);
      answer.failure = "the server answered with status " + std::to_string(status);
    } else {
      answer.code = static_cast<int>(status);
      answer.response = DecodeAnswerText(received.bytes);
    }
    return answer;
  }
  // Must come before the general mapping, where the write error caused by OnBody would end up as
  // UnknownError.
  if (received.tooLong) {
    answer.code = static_cast<int>(WebStatus::MessageLengthLimitExceeded);
    answer.failure = "answer longer than " + std::to_string(kMaxAnswerBytes) + " bytes";
    return answer;
  }
  if (IsSetupError(result) && !reached)
    throw std::runtime_error(std::string("request cannot be made: ") + curl->easy_strerror(result));
  answer.code = static_cast<int>(reached && IsSetupError(result) ? WebStatus::ServerProtocolViolation : StatusOf(result));
  answer.failure = errorText[0] ? errorText : curl->easy_strerror(result);
  return answer;
}
