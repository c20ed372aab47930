// The transport of a build without an HTTP library (the browser build: a page reaches
// the network only through the browser, and nothing in the game sends a request yet).
// Every post fails at once as a connection that could not be made, so callers take their
// ordinary failure path and the frame never waits.
#include "game/data/http_transport.hpp"

#include "game/data/http_types.hpp"

HttpTransport::HttpTransport() = default;
HttpTransport::~HttpTransport() = default;

void HttpTransport::Cancel() { cancelled = true; }

HttpAnswer HttpTransport::Post(const std::string& url, const std::string&, int) {
  HttpAnswer answer;
  answer.code = static_cast<int>(WebStatus::ConnectFailure);
  answer.failure = "no HTTP transport in this build (" + url + ")";
  return answer;
}
