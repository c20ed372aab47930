// Reading the synthesiser's own JSON files (the recipes, the render cache).
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace synth {

// The document in the file at `path`; nullopt when the file cannot be read or is not
// JSON within the project's nesting bound.
std::optional<nlohmann::json> readJsonFile(const std::string& path);

}  // namespace synth
