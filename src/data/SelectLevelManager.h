#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Singleton.h"
#include "base/Vec2.h"
#include "data/SelectLevel.h"

#include <string>

namespace ozz {

// Reads where the campaign's level buttons stand from "init_data/newselectlevel.tmx",
// once per process.
// destroyInstance() drops the instance so that the next getInstance() reads the
// map again (tests).
class SelectLevelManager : public eng::Ref, public eng::Singleton<SelectLevelManager> {
public:
  static constexpr const char* MapFile = "init_data/newselectlevel.tmx";
  static constexpr float CellSize = 12.0f;

  SelectLevel* getSelectLevel() const { return _selectLevel.get(); }
  void loadInitDataFromTMX();
  // Reads a map from a full path instead of the asset root.
  void loadInitDataFromFile(const std::string& fullPath);
  eng::Vec2 convertCoordinateTiledMap2Game(int column, int row) const;

private:
  friend class eng::Singleton<SelectLevelManager>;
  SelectLevelManager() { loadInitDataFromTMX(); }

  eng::RefPtr<SelectLevel> _selectLevel;
};

} // namespace ozz
