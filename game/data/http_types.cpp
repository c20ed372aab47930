/*
 * Converts request records to and from the text sent to the server, signs them and resets pooled
 * packs. ToJson writes the JSON that FromBody accepts after its prefix. Both carry the md5 field
 * as plain text: neither works it out nor compares it.
 */
#include "game/data/http_types.hpp"

#include <nlohmann/json.hpp>

#include "game/data/md5.hpp"

std::string HttpReqData::ToJson() const {
  nlohmann::ordered_json j;
  // ordered_json keeps insertion order; plain json would sort the keys and put uid last.
  j["cmd"] = cmd;
  j["uid"] = uid;
  j["data"] = data ? nlohmann::ordered_json(*data) : nlohmann::ordered_json(nullptr);
  j["md5"] = md5;
  return j.dump();
}

std::optional<HttpReqData> HttpReqData::FromBody(std::string_view body) {
  constexpr std::string_view kPrefix = "req=";
  if (body.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  // With exceptions off, bad text gives a discarded value, which the object test below also turns
  // away.
  const auto j = nlohmann::json::parse(body.substr(kPrefix.size()), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  HttpReqData r;
  const auto cmd = j.find("cmd"), uid = j.find("uid"), data = j.find("data"), md5 = j.find("md5");
  // data must be present even when it is null.
  if (cmd == j.end() || !cmd->is_number_integer() || uid == j.end() || !uid->is_number_integer() ||
      md5 == j.end() || !md5->is_string() || data == j.end() || !(data->is_string() || data->is_null()))
    return std::nullopt;
  r.cmd = cmd->get<int32_t>();
  r.uid = uid->get<int64_t>();
  if (data->is_string()) r.data = data->get<std::string>();
  r.md5 = md5->get<std::string>();
  return r;
}

std::string HttpSignature(const std::string& key, int cmd, const std::string& data) {
  // Key "k", command 1 and data "{}" hash the text "k1k{}k".
  return MD5::_32(key + std::to_string(cmd) + key + data + key);
}

void HttpPostParam::InitParam(const std::string& key, const std::string& value) {
  text.clear();
  text.append(key).append("=").append(value);
}

void HttpPostParam::AddParam(const std::string& key, const std::string& value) {
  // Always starts with "&", so InitParam has to write the first pair.
  text.append("&").append(key).append("=").append(value);
}

void HttpPack::OnDispose() {
  code = 0;
  tryNum = 0;
  key = 0;
  url.clear();
  param.clear();
  response.clear();
}
