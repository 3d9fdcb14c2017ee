#pragma once

#include "base/Ref.h"
#include "base/Vec2.h"
#include "data/SelectLevelType.h"

#include <string>

namespace ozz {

// One level button of the select-level map.
class SelectLevelItem : public eng::Ref {
public:
  static SelectLevelItem* create();
  static SelectLevelItem* create(int id, SelectLevelType type, const eng::Vec2& pointOnMap);

  bool selfInit() { return true; }
  bool selfInit(int id, SelectLevelType type, const eng::Vec2& pointOnMap);

  virtual int getID() const { return _id; }
  virtual void setID(int id) { _id = id; }
  virtual SelectLevelType getType() const { return _type; }
  virtual void setType(SelectLevelType type) { _type = type; }
  virtual eng::Vec2 getPointOnMap() const { return _pointOnMap; }
  virtual void setPointOnMap(const eng::Vec2& point) { _pointOnMap = point; }

  // Pictures for the button, depending on whether the player has opened the level.
  std::string getPathOfNormalImg() const;
  std::string getPathOfSelectedImg() const;

private:
  int _id = 0;
  SelectLevelType _type = SelectLevelType::Normal;
  eng::Vec2 _pointOnMap;
};

} // namespace ozz
