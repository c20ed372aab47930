/*
 * Loads the whole file into memory and then parses it, giving nullopt early when the file cannot
 * be opened.
 */
#include "json_file.hpp"

#include <fstream>
#include <sstream>

#include "eng/core/json_parse.hpp"

namespace synth {

std::optional<nlohmann::json> readJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return eng::parseJson(text.str(), nullptr);
}

}  // namespace synth
