#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "data/SelectLevel.h"

#include <string>

namespace ozz {

// Reads where the campaign's level buttons stand from "init_data/newselectlevel.tmx",
// once per process.
class SelectLevelManager : public eng::Ref {
public:
  static constexpr const char* MapFile = "init_data/newselectlevel.tmx";
  static constexpr float CellSize = 12.0f;

  static SelectLevelManager* getInstance();
  // Drops the instance so that the next getInstance() reads the map again (tests).
  static void destroyInstance();

  SelectLevel* getSelectLevel() const { return _selectLevel.get(); }
  void loadInitDataFromTMX();
  // Reads a map from a full path instead of the asset root.
  void loadInitDataFromFile(const std::string& fullPath);
  eng::Vec2 convertCoordinateTiledMap2Game(int column, int row) const;

private:
  SelectLevelManager() = default;

  eng::RefPtr<SelectLevel> _selectLevel;
};

} // namespace ozz
