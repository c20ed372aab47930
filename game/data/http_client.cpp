#include "game/data/http_client.hpp"

#include <exception>
#include <stdexcept>
#include <system_error>

#include "eng/core/log.hpp"

HttpClient::HttpClient(int timeoutMs, bool background) : timeoutMs(timeoutMs), threadless(!background) {
  if (!threadless) StartWorker();
}

HttpClient::~HttpClient() { Clear(); }

void HttpClient::StartWorker() {
  // Reset before the thread starts: done afterwards, it could overwrite the true set by a worker
  // that had already ended, and no replacement would be started.
  workerEnded = false;
  try {
    sendTask = std::thread([this] { Work(); });
    ++workersStarted;
  } catch (const std::system_error&) {
    threadless = true;  // no threads here: TryGetResponse sends
  }
}

void HttpClient::Clear() {
  // The flag goes up before the post is cancelled and the queues are closed, so a worker woken by
  // either finds it set and leaves. The join must come after both, or it could wait on a blocked
  // worker. The joinable test lets Clear run twice.
  stopping = true;
  transport.Cancel();
  sendList.Close();
  receiveList.Close();
  if (sendTask.joinable()) sendTask.join();
  waiting.clear();
}

int HttpClient::AddHttpReq(int key, HttpType type, const std::string& url, bool encry, const std::string& param) {
  if (stopping) return static_cast<int>(WebStatus::RequestCanceled);
  if (threadless ? waiting.size() >= kQueueCapacity : sendList.count() >= kQueueCapacity)
    return static_cast<int>(WebStatus::SendQueueFull);
  PackPtr pack = HttpPack::GetPooled();
  pack->key = key;
  pack->type = type;
  pack->url = url;
  pack->encry = encry;
  pack->param = param;
  pack->tryNum = kRetries;
  pack->code = 0;
  pack->response.clear();
  if (threadless) {
    waiting.push_back(std::move(pack));
    return HttpCode::QUEUED;
  }
  // The main thread is sendList's only producer, so the room seen above is still there
  // unless the queue closed meanwhile.
  if (sendList.TryEnqueueNow(pack)) return HttpCode::QUEUED;
  HttpPack::Dispose(std::move(pack));
  return static_cast<int>(WebStatus::RequestCanceled);
}

bool HttpClient::TryGetResponse(PackPtr& pack) {
  if (threadless) {
    SendOneHere();
    return receiveList.TryDequeueNow(pack);
  }
  if (workerEnded && !stopping) {
    // An ended thread stays joinable until joined, and assigning a new std::thread over a joinable
    // one terminates the program.
    if (sendTask.joinable()) sendTask.join();
    StartWorker();
  }
  return receiveList.TryDequeueNow(pack);
}

void HttpClient::Work() {
  try {
    PackPtr pack;
    while (NextPack(pack)) {
      if (pack->type != HttpType::Post) {
        pack.reset();  // only posts are sent
        continue;
      }
      SendCaught(*pack);
      if (stopping) break;
      HandleRecive(std::move(pack));
    }
  } catch (const std::exception& e) {
    eng::log::error(std::string("server worker stopped: ") + e.what());
  } catch (...) {
    eng::log::error("server worker stopped: unknown error");
  }
  workerEnded = true;
}

// Overflow is moved into sendList before any blocking wait, since a retry left there could
// otherwise sit until another request woke the worker.
bool HttpClient::NextPack(PackPtr& pack) {
  while (!overflow.empty() && sendList.TryEnqueueNow(overflow.front())) overflow.pop_front();
  if (!overflow.empty()) {
    // sendList is full, so this does not wait; the overflow follows on the next turns.
    if (!sendList.TryDequeueNow(pack)) {
      pack = std::move(overflow.front());
      overflow.pop_front();
    }
  } else if (!sendList.TryDequeue(pack)) {
    return false;  // closing and empty
  }
  return !stopping;
}

void HttpClient::Send(HttpPack& pack) {
  HttpAnswer answer = transport.Post(pack.url, pack.param, timeoutMs);
  pack.code = answer.code;
  if (answer.response) pack.response = std::move(*answer.response);
  if (!answer.failure.empty() && !stopping) eng::log::warning("server request failed: " + answer.failure);
}

// A request that cannot be made (a malformed or unsupported address) is answered like a
// transport failure, so it reaches its listener and the worker goes on with the next.
void HttpClient::SendCaught(HttpPack& pack) {
  try {
    Send(pack);
  } catch (const std::runtime_error& e) {
    pack.code = static_cast<int>(WebStatus::UnknownError);
    eng::log::warning(std::string("server request failed: ") + e.what());
  }
}

void HttpClient::SendOneHere() {
  while (!stopping && !waiting.empty() && receiveList.count() < kQueueCapacity) {
    PackPtr pack = std::move(waiting.front());
    waiting.pop_front();
    if (pack->type != HttpType::Post) continue;  // only posts are sent
    SendCaught(*pack);
    if (pack->code == HttpCode::TIME_OUT && pack->tryNum > 0) {
      --pack->tryNum;
      waiting.push_back(std::move(pack));
    } else {
      PackPtr answered = std::move(pack);
      receiveList.TryEnqueueNow(answered);  // room was checked above
    }
    return;
  }
}

void HttpClient::HandleRecive(PackPtr pack) {
  eng::log::info("返回的code " + std::to_string(pack->code));
  if (pack->code == HttpCode::TIME_OUT && pack->tryNum > 0) {
    --pack->tryNum;
    // Overflow is tested first so that this retry cannot overtake older ones held there.
    if (!overflow.empty() || !sendList.TryEnqueueNow(pack)) overflow.push_back(std::move(pack));
    return;
  }
  receiveList.Enqueue(std::move(pack));
}
