// HttpManager: the game's side of the server channel. HttpPost(command, data) signs and
// sends a request; every frame the answers that came back are raised on HttpEventManager
// under their command number, in arrival order, all of them in that frame:
//
//   HttpEventManager::instance().AddEvent(HttpCMD::GET_LOGIN_DATA,
//       HttpEventManager::Listener(this, &Me::OnLoginData));   // void OnLoginData(const int& code, const std::string& text)
//   HttpManager::instance().HttpPost(HttpCMD::GET_LOGIN_DATA, payload);
//
// Listeners run on the main thread. The worker stops when the manager is destroyed.
#pragma once
#include <memory>
#include <string>

#include "game/core/single_manager.hpp"
#include "game/data/http_client.hpp"
#include "game/data/http_settings.hpp"
#include "game/data/http_types.hpp"

class HttpManager : public SingleManager<HttpManager> {
 public:
  HttpManager();
  ~HttpManager() override;

  void Init() override {}
  void OnRemove() override;

  // HttpCode::QUEUED, or at once the code of a request that is not sent (a full queue:
  // WebStatus::SendQueueFull); never waits.
  int HttpPost(int eventId, const std::string& data);
  void GetResponse();

  const std::string& httpUrl() const { return settings.url; }
  HttpClient& Client() { return *client; }

 protected:
  void update(float dt) override;

 private:
  HttpSettings settings;
  std::unique_ptr<HttpClient> client;
  HttpReqData reqData;
  HttpPostParam postParam;
};
