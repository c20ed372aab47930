/*
 * Turns a command and its payload into a signed form body for the HTTP client, and turns finished
 * packs back into events. HttpPost fills the shared request record, signs it and queues it; the
 * per-frame update drains the answers and raises each under the number it was posted with. The
 * record and the body buffer are reused by every post, so posts must not overlap.
 */
#include "game/data/http_manager.hpp"

#include "eng/core/log.hpp"
#include "game/core/double_event_base.hpp"

HttpManager::HttpManager()
    : settings(HttpSettings::Load()), client(std::make_unique<HttpClient>(settings.timeoutMs)) {}

HttpManager::~HttpManager() {
  if (client) client->Clear();
}

void HttpManager::OnRemove() { client->Clear(); }

void HttpManager::update(float) { GetResponse(); }

int HttpManager::HttpPost(int eventId, const std::string& data) {
  reqData.cmd = eventId;
  reqData.uid = 1;
  reqData.data = data;
  // The record still holds the previous request's signature here, and the log line below would
  // print it.
  reqData.md5.clear();
  // The log shows the record without its signature.
  eng::log::info("发送协议 " + std::to_string(eventId) + " req=" + reqData.ToJson());
  reqData.md5 = HttpSignature(settings.key, eventId, data);
  postParam.InitParam("req", reqData.ToJson());
  const int code = client->AddHttpReq(eventId, HttpType::Post, settings.url, false, postParam.Get());
  if (code != HttpCode::QUEUED) eng::log::warning("server request " + std::to_string(eventId) + " not sent: code " + std::to_string(code));
  return code;
}

void HttpManager::GetResponse() {
  std::unique_ptr<HttpPack> pack;
  while (client->TryGetResponse(pack)) {
    eng::log::info("接收协议 " + std::to_string(pack->key) + " " + std::to_string(pack->code) + " " + pack->response);
    HttpEventManager::instance().NotifyEvent(pack->key, pack->code, pack->response);
    HttpPack::Dispose(std::move(pack));
  }
}
