#pragma once

#include "assets/AssetRequest.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace ozz {

class BaseCharacter;
class BaseItem;
class BaseVehicle;
class BaseWeapon;

// Every asset name the game's code can ask for, collected by running the code's own
// factories, tables and look hooks over the shipped data (the asset root must be the
// current one of eng::FileUtils while collecting, since levels, value table, map and
// shop catalogue are read from it). The screens' names come from the whole names their
// code writes and, for the patterns and screens the code builds names for, from the
// screens' fixed lists.
class AssetCatalogue {
public:
  // Collects everything the shipped data and the code under sourceDir (the game's
  // src/ folder) name.
  static AssetCatalogue collect(const std::string& sourceDir);

  void addPicture(const std::string& name, const std::string& who);
  void addFile(const std::string& name, const std::string& who);
  void addTexture(const std::string& name, const std::string& who);
  void addBody(const std::string& key, const std::string& who);
  void addArmature(const std::string& name, const std::string& who);
  // A skeleton that must load from its json and atlas.
  void addSkeleton(const std::string& json, const std::string& atlas, const std::string& who);
  // The skeleton and its animation.
  void addSpineAnimation(const std::string& json, const std::string& atlas,
                         const std::string& animation, const std::string& who);
  void addSpineSkin(const std::string& json, const std::string& atlas, const std::string& skin,
                    const std::string& who);
  void addSpineAttachment(const std::string& json, const std::string& atlas,
                          const std::string& slot, const std::string& attachment,
                          const std::string& who);
  // Frames 1..count of a pattern with one %d, %02d or %i; a name without one is a
  // single picture.
  void addFrames(const std::string& pattern, int count, const std::string& who);

  void addItem(BaseItem* item, const std::string& who);
  void addWeapon(BaseWeapon* weapon, const std::string& who);
  void addCharacter(BaseCharacter* miner, const std::string& who);
  void addVehicle(BaseVehicle* vehicle, const std::string& who);

  std::vector<const AssetRequest*> requests() const;
  std::size_t size() const { return _requests.size(); }
  // The first request of that kind with this name, or nullptr.
  const AssetRequest* find(AssetRequest::Kind kind, const std::string& name) const;

  // The asset names written whole as string literals in a source text, with their
  // line numbers.
  static std::vector<std::pair<std::string, int>> assetLiterals(const std::string& sourceText);
  // The (name, value) pairs of the ItemID enumeration in the header's text.
  static std::vector<std::pair<std::string, int>> parseItemIds(const std::string& headerText);

private:
  using Key = std::tuple<int, std::string, std::string, std::string>;
  AssetRequest& request(AssetRequest::Kind kind, const std::string& name,
                        const std::string& skeleton = {}, const std::string& atlas = {},
                        const std::string& slot = {});

  void collectItemFactory(const std::string& itemIdHeader);
  void collectTools();
  void collectLevels();
  void collectSelectLevel();
  void collectShop();
  void collectScreens();
  void collectScreenSources(const std::string& sourceDir);

  std::map<Key, AssetRequest> _requests;
};

} // namespace ozz
