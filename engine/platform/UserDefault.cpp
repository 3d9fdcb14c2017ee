#include "platform/UserDefault.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>

namespace eng {

namespace {

// The store is flat; anything much deeper is not ours, and writing a deeply nested
// value back recurses once per level, which a hostile file would turn into a crash.
constexpr int MaxDepth = 64;

} // namespace

void UserDefault::destroyInstance() {
  if (UserDefault* store = getInstanceIfAlive()) {
    store->flush();
  }
  Singleton::destroyInstance();
}

void UserDefault::discardInstance() {
  Singleton::destroyInstance();
}

UserDefault::UserDefault() {
  _path = FileUtils::getInstance()->getWritablePath() + "/" + FileName;
  load();
}

void UserDefault::load() {
  if (FileUtils::getInstance()->isSavingAllowed()) {
    FileUtils::removeStaleTemporaries(_path);
    FileUtils::removeStaleTemporaries(_path + BackupSuffix);
  }
  std::error_code error;
  if (!std::filesystem::exists(_path, error)) {
    if (std::filesystem::exists(_path + BackupSuffix, error)) {
      Log::warning("UserDefault store %s is missing", _path.c_str());
      recoverFromBackup();
    }
    return;
  }
  std::string content;
  if (!FileUtils::readFile(_path, content)) {
    setAside(std::strerror(errno));
    recoverFromBackup();
    return;
  }
  std::string problem = parse(content);
  if (!problem.empty()) {
    setAside(problem);
    recoverFromBackup();
  }
}

// Empty when the text is a settings object, else why it is not one.
std::string UserDefault::parse(const std::string& content) {
  bool tooDeep = false;
  nlohmann::json parsed = nlohmann::json::parse(
      content,
      [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        tooDeep = tooDeep || depth > MaxDepth;
        return !tooDeep;
      },
      false);
  if (tooDeep) {
    return "nested deeper than " + std::to_string(MaxDepth);
  }
  if (parsed.is_discarded() || !parsed.is_object()) {
    return "not a settings object";
  }
  _values = std::move(parsed);
  _goodText = content;
  return {};
}

// A store that cannot be read is kept beside, never deleted, so whatever it still
// holds can be recovered by hand.
void UserDefault::setAside(const std::string& reason) {
  std::string aside = _path + ".corrupt-" + std::to_string(std::time(nullptr));
  std::error_code error;
  for (int n = 1; std::filesystem::exists(aside, error); ++n) {
    aside = _path + ".corrupt-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(n);
  }
  const char* next =
      std::filesystem::exists(_path + BackupSuffix, error) ? "trying its backup" : "using defaults";
  if (std::rename(_path.c_str(), aside.c_str()) == 0) {
    Log::warning("UserDefault unreadable store %s (%s), set aside as %s; %s", _path.c_str(),
                 reason.c_str(), aside.c_str(), next);
  } else {
    Log::warning("UserDefault unreadable store %s (%s), could not set it aside: %s; %s",
                 _path.c_str(), reason.c_str(), std::strerror(errno), next);
  }
  _values = nlohmann::json::object();
}

// The backup becomes the store again at once, so that a second start finds it
// even if this one ends before its next save.
void UserDefault::recoverFromBackup() {
  std::string backup = _path + BackupSuffix;
  std::error_code error;
  if (!std::filesystem::exists(backup, error)) {
    return;
  }
  std::string content;
  if (!FileUtils::readFile(backup, content) || !parse(content).empty()) {
    Log::warning("UserDefault no usable backup %s; using defaults", backup.c_str());
    return;
  }
  Log::warning("UserDefault recovered the store from its backup %s", backup.c_str());
  _dirty = true;
  flush();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) {
    return defaultValue;
  }
  if (it->is_boolean()) {
    return it->get<bool>();
  }
  if (it->is_number()) {
    return it->get<double>() != 0.0;
  }
  return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) {
    return defaultValue;
  }
  if (it->is_number_integer()) {
    auto value = it->get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      return defaultValue;
    }
    return static_cast<int>(value);
  }
  if (it->is_number_float()) {
    double value = it->get<double>();
    if (!std::isfinite(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
      return defaultValue;
    }
    return static_cast<int>(value);
  }
  if (it->is_boolean()) {
    return it->get<bool>() ? 1 : 0;
  }
  return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end() || !it->is_number()) {
    return defaultValue;
  }
  double value = it->get<double>();
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    return defaultValue;
  }
  return static_cast<float>(value);
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end() || !it->is_string()) {
    return defaultValue;
  }
  return it->get<std::string>();
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  _values[key] = value;
  _dirty = true;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  _values[key] = value;
  _dirty = true;
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
  // JSON has no infinities or NaN; such a value would make the file unreadable.
  _values[key] = std::isfinite(value) ? static_cast<double>(value) : 0.0;
  _dirty = true;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  _values[key] = value;
  _dirty = true;
}

bool UserDefault::hasKey(const std::string& key) const {
  return _values.contains(key);
}

void UserDefault::deleteValueForKey(const std::string& key) {
  if (_values.erase(key) > 0) {
    _dirty = true;
  }
}

bool UserDefault::flush() {
  if (!_dirty) {
    return true;
  }
  if (!FileUtils::getInstance()->isSavingAllowed()) {
    return false;
  }
  std::string text = _values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // The backup is written first: whenever this save dies, the store and its
  // backup are each a whole store, the store never older than its backup.
  if (!_goodText.empty() && _goodText != text &&
      !FileUtils::writeStringToFile(_goodText, _path + BackupSuffix)) {
    Log::warning("UserDefault could not keep the backup of %s", _path.c_str());
  }
  if (!FileUtils::writeStringToFile(text, _path)) {
    Log::warning("UserDefault could not save %s; changes kept in memory", _path.c_str());
    return false;
  }
  _goodText = std::move(text);
  _dirty = false;
  return true;
}

} // namespace eng
