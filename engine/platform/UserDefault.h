#pragma once

#include "base/Singleton.h"

#include <nlohmann/json.hpp>

#include <string>

namespace eng {

// The key-value settings store: bool, int, float and text values by key, kept in
// one JSON file in the writable directory. Setters change memory; `flush` saves
// atomically, so the file on disk is always either the old or the new store.
// The store read or written before the last save is kept beside it as a backup,
// which a later start falls back to when the store itself is damaged.
class UserDefault : public Singleton<UserDefault, AtExit::Destroy> {
public:
  // Saves what is pending and forgets the instance; the next getInstance reads
  // the file again, as a restart would.
  static void destroyInstance();
  // Forgets the instance without saving, as a crash would.
  static void discardInstance();

  static constexpr const char* FileName = "UserDefault.json";
  static constexpr const char* BackupSuffix = ".bak";

  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
  std::string getStringForKey(const std::string& key,
                              const std::string& defaultValue = std::string()) const;

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setStringForKey(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key) const;
  void deleteValueForKey(const std::string& key);

  // Writes the store when something changed; false when the save failed or
  // another copy of the game holds the writable directory (the previous file is
  // then untouched and the changes stay pending).
  bool flush();

  const std::string& getFilePath() const { return _path; }

private:
  friend class Singleton<UserDefault, AtExit::Destroy>;
  UserDefault();
  void load();
  std::string parse(const std::string& content);
  void setAside(const std::string& reason);
  void recoverFromBackup();

  std::string _path;
  // The text of the last store known whole: the one read at start or last saved.
  std::string _goodText;
  nlohmann::json _values = nlohmann::json::object();
  bool _dirty = false;
};

} // namespace eng
