// The records of one exchange with the game server: command and result numbers, the
// request record and its signature, the form-style body and the pooled pack that carries
// a request to the worker thread and its answer back.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/pool.hpp"

struct HttpCMD {
  static constexpr int GET_LOGIN_DATA = 1;
};

// Result codes: an HTTP status, or a transport failure numbered as WebStatus below.
struct HttpCode {
  static constexpr int SUCCESS = 200;
  static constexpr int TIME_OUT = 14;
  static constexpr int QUEUED = 0;  // a post accepted for sending; its answer comes later
};

// Transport failures, numbered as the web-exception statuses the server protocol was
// written against (a time-out is 14). Values below 100 never collide with HTTP statuses.
enum class WebStatus : int {
  NameResolutionFailure = 1,
  ConnectFailure = 2,
  ReceiveFailure = 3,
  SendFailure = 4,
  RequestCanceled = 6,
  ProtocolError = 7,  // the server answered with an error status (4xx, 5xx)
  ConnectionClosed = 8,
  TrustFailure = 9,
  SecureChannelFailure = 10,
  ServerProtocolViolation = 11,
  Timeout = 14,
  ProxyNameResolutionFailure = 15,
  UnknownError = 16,
  MessageLengthLimitExceeded = 17,
  SendQueueFull = 21,  // refused at once: ten requests wait to be sent already
};

enum class HttpType : int { Get = 0, Post = 1 };

// Serialised with the keys cmd, uid, data, md5 in this order; `data` null when unset.
struct HttpReqData {
  int32_t cmd = -1;
  int64_t uid = -1;
  std::optional<std::string> data;
  std::string md5;

  std::string ToJson() const;
  // The record of a request body "req=<json>"; nullopt when it is not one.
  static std::optional<HttpReqData> FromBody(std::string_view body);
};

// The signature of a request: MD5 of key + cmd + key + data + key.
std::string HttpSignature(const std::string& key, int cmd, const std::string& data);

// Form-style body text "k=v&k2=v2"; values are written as they are, not escaped.
class HttpPostParam {
 public:
  HttpPostParam() { text.reserve(100); }
  void InitParam(const std::string& key, const std::string& value);
  void AddParam(const std::string& key, const std::string& value);
  const std::string& Get() const { return text; }

 private:
  std::string text;
};

struct HttpPack : Poolable<HttpPack> {
  HttpType type = HttpType::Post;
  int code = 0;
  bool encry = false;
  int tryNum = 0;
  int key = 0;
  std::string url;
  std::string param;
  std::string response;

  void OnDispose() override;
};
