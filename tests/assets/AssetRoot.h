#pragma once

#include "assets/AssetCatalogue.h"
#include "spine/SkeletonData.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ozz {

// What one built asset root holds, read through the engine's own readers: its files
// (through eng::FileUtils, which this makes point at the root), the frames of every
// sheet, the armatures of every export, the bodies of the body file and the
// skeletons the game loads.
class AssetRoot {
public:
  explicit AssetRoot(const std::string& root);

  // Relative names of the files ending so, sorted.
  std::vector<std::string> filesEndingWith(const std::string& suffix) const;
  bool hasFile(const std::string& name) const;
  bool hasPicture(const std::string& name) const;
  bool hasTexture(const std::string& name) const;
  // The sheet holding a frame, or empty.
  std::string sheetOfFrame(const std::string& name) const;
  // Sheets that did not parse, exports that did not load, a body file that is not one.
  const std::vector<std::string>& getProblems() const { return _problems; }
  const std::map<std::string, std::string>& getFrames() const { return _frames; }
  // The skeleton of a json and atlas pair, or nullptr with the reason in error.
  std::shared_ptr<const eng::SkeletonData> skeleton(const std::string& json,
                                                    const std::string& atlas, std::string& error);

  // One line per request the root cannot answer.
  std::vector<std::string> audit(const AssetCatalogue& catalogue);

private:
  void indexSheets();
  void indexArmatures();
  void indexBodies();
  bool satisfies(const AssetRequest& request, std::string& reason);

  std::vector<std::string> _files;
  std::map<std::string, std::string> _frames;
  std::set<std::string> _armatures;
  std::set<std::string> _bodies;
  std::vector<std::string> _problems;
  struct LoadedSkeleton {
    std::shared_ptr<const eng::SkeletonData> data;
    std::string error;
  };
  std::map<std::pair<std::string, std::string>, LoadedSkeleton> _skeletons;
};

} // namespace ozz
