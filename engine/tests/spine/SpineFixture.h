/*
 * Reads Spine test data by file name and builds the hero skeleton from its atlas and JSON at scale
 * 1, dropping the error and warning texts.
 */
#pragma once

#include "spine/SkeletonJson.h"
#include "spine/SpineAtlas.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace spinetest {

// A file that cannot be opened gives an empty string, not an error.
inline std::string readData(const std::string& name) {
  std::ifstream in(std::string(OZZARD_ENGINE_TEST_DATA) + "/spine/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::shared_ptr<eng::SkeletonData> loadHero() {
  std::string error;
  std::string warnings;
  auto atlas = eng::SpineAtlas::parse(readData("hero.atlas"), error);
  if (!atlas) {
    return nullptr;
  }
  return eng::SkeletonJson::read(readData("hero.json"), *atlas, 1.0f, error, warnings);
}

} // namespace spinetest
