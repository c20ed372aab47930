#include "game/data/http_transport.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <stdexcept>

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

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl cannot start");
  });
}

}  // namespace

HttpTransport::HttpTransport() {
  GlobalInit();
  multi = curl_multi_init();
  if (!multi) throw std::runtime_error("libcurl cannot start");
}

HttpTransport::~HttpTransport() { curl_multi_cleanup(static_cast<CURLM*>(multi)); }

void HttpTransport::Cancel() {
  cancelled = true;
  curl_multi_wakeup(static_cast<CURLM*>(multi));
}

HttpAnswer HttpTransport::Post(const std::string& url, const std::string& body, int timeoutMs) {
  HttpAnswer answer;
  if (cancelled) {
    answer.code = static_cast<int>(WebStatus::RequestCanceled);
    answer.failure = "request cancelled";
    return answer;
  }
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
  if (!easy) throw std::runtime_error("libcurl cannot make a request");
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      curl_slist_append(nullptr, "Expect:"), curl_slist_free_all);  // no 100-continue round trip
  Received received;
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_POST, 1L);
  curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &received);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);

  auto* m = static_cast<CURLM*>(multi);
  curl_multi_add_handle(m, e);
  CURLcode result = CURLE_OK;
  bool done = false;
  while (!done) {
    int running = 0;
    if (curl_multi_perform(m, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &queued))
      if (msg->msg == CURLMSG_DONE) {
        result = msg->data.result;
        done = true;
      }
    if (done) break;
    if (cancelled) {
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    curl_multi_poll(m, nullptr, 0, 1000, nullptr);
  }
  curl_multi_remove_handle(m, e);

  if (result == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
      answer.code = static_cast<int>(WebStatus::ProtocolError);
      answer.failure = "the server answered with status " + std::to_string(status);
    } else {
      answer.code = static_cast<int>(status);
      answer.response = DecodeAnswerText(received.bytes);
    }
    return answer;
  }
  if (IsSetupError(result))
    throw std::runtime_error(std::string("request cannot be made: ") + curl_easy_strerror(result));
  if (received.tooLong) {
    answer.code = static_cast<int>(WebStatus::MessageLengthLimitExceeded);
    answer.failure = "answer longer than " + std::to_string(kMaxAnswerBytes) + " bytes";
    return answer;
  }
  answer.code = static_cast<int>(StatusOf(result));
  answer.failure = errorText[0] ? errorText : curl_easy_strerror(result);
  return answer;
}
