// Typed key-value preferences in one JSON file in the data directory, written atomically
// on save(). Getters with a default return it when the key is missing or of another type.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class Prefs {
 public:
  // Binds the store to a file and loads it (a missing or damaged file gives an empty
  // store; a damaged one is moved aside and logged).
  void open(const std::string& path);
  const std::string& path() const { return path_; }

  int getInt(const std::string& key, int def = 0) const;
  float getFloat(const std::string& key, float def = 0.f) const;
  std::string getString(const std::string& key, const std::string& def = "") const;
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  // Writes the file if anything changed since the last save. Returns false on failure.
  bool save();
  bool dirty() const { return dirty_; }
  // Counts the changes made; a caller that backs off after a failed save sees new ones.
  unsigned long long revision() const { return revision_; }

 private:
  void markChanged();

  std::string path_;
  nlohmann::json values_ = nlohmann::json::object();
  bool dirty_ = false;
  unsigned long long revision_ = 0;
};

// The game's store ("prefs.json" in the data directory once opened at start-up).
Prefs& prefs();

}  // namespace eng
