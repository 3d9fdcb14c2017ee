#pragma once

#include <string>

// The files every level needs beyond its own: the value table that gives items
// their worth, the physics bodies of items and the level's sprite sheets.
// Without any of them a level would still start and be scored as lost, so a run
// of one level checks them first.
class LevelFiles {
public:
  // Loads the sprite sheets and the body file and checks the value table;
  // names the first file missing or unreadable, empty when all are in place.
  static std::string loadAndFindUnreadable();
};
