// Reads the report files back: every line of a log and its rotated files, oldest first.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace services_test {

inline std::vector<nlohmann::json> ReadReports(const std::string& path) {
  std::vector<std::string> files;
  for (int i = 9; i >= 1; --i)
    if (std::filesystem::exists(path + "." + std::to_string(i))) files.push_back(path + "." + std::to_string(i));
  files.push_back(path);
  std::vector<nlohmann::json> out;
  for (const std::string& f : files) {
    std::ifstream in(f);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  }
  return out;
}

inline std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& reports, const std::string& name) {
  std::vector<nlohmann::json> out;
  for (const nlohmann::json& r : reports)
    if (r.value("name", "") == name) out.push_back(r);
  return out;
}

}  // namespace services_test
