/*
 * Points the engine's file reader at one built asset folder, indexes what the folder holds and
 * answers a catalogue of requests from that. The constructor lists the files first, because the
 * sheet and export passes choose theirs from that list. An index pass that meets a broken file
 * notes a problem and leaves its entries out. An audit then checks each request against the
 * indexes or the file reader, while skeletons are loaded on first demand and remembered. File
 * lookups go through the shared eng::FileUtils, so they follow whichever asset root was set last.
 */
#include "assets/AssetRoot.h"

#include "2d/PlistValue.h"
#include "2d/PropertyList.h"
#include "armature/ArmatureJson.h"
#include "platform/FileUtils.h"
#include "spine/SkeletonJson.h"
#include "spine/SpineAtlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace ozz {

namespace {

namespace fs = std::filesystem;

bool endsWith(const std::string& text, const std::string& suffix) {
  // The length is compared first, because the subtraction would wrap around for a text shorter
  // than the suffix.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string folderOf(const std::string& name) {
  std::size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

} // namespace

AssetRoot::AssetRoot(const std::string& root) {
  eng::FileUtils::getInstance()->setAssetRoot(root);
  eng::FileUtils::getInstance()->setSearchPaths({""});
  std::error_code error;
  // The error code overloads report a failure instead of throwing. A root that cannot be opened
  // skips the loop, and a failure midway ends it; both are noted below, with the files found so
  // far kept.
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file()) {
      // Stored relative and with forward slashes on every platform, so "root/a/b.png" is listed as
      // "a/b.png".
      _files.push_back(fs::relative(it->path(), root).generic_string());
    }
  }
  if (error) {
    _problems.push_back("cannot walk the asset root " + root + ": " + error.message());
  }
  // Directory order is unspecified. Sorting keeps reports stable and decides which sheet wins when
  // several hold the same frame.
  std::sort(_files.begin(), _files.end());
  indexSheets();
  indexArmatures();
  indexBodies();
}

std::vector<std::string> AssetRoot::filesEndingWith(const std::string& suffix) const {
  std::vector<std::string> found;
  std::copy_if(_files.begin(), _files.end(), std::back_inserter(found),
               [&](const std::string& name) { return endsWith(name, suffix); });
  return found;
}

bool AssetRoot::hasFile(const std::string& name) const {
  return eng::FileUtils::getInstance()->isFileExist(name);
}

bool AssetRoot::hasPicture(const std::string& name) const {
  return _frames.count(name) != 0 || hasFile(name);
}

bool AssetRoot::hasTexture(const std::string& name) const {
  // The texture cache takes the ".png" beside a ".pvr.ccz" that is not shipped.
  const std::string pvr = ".pvr.ccz";
  // For example, "bg.pvr.ccz" is also met by "bg.png".
  return hasFile(name) ||
         (endsWith(name, pvr) && hasFile(name.substr(0, name.size() - pvr.size()) + ".png"));
}

std::string AssetRoot::sheetOfFrame(const std::string& name) const {
  auto it = _frames.find(name);
  return it == _frames.end() ? std::string() : it->second;
}

void AssetRoot::indexSheets() {
  for (const std::string& sheet : filesEndingWith(".plist")) {
    eng::PlistValue root;
    std::string error;
    if (!eng::PropertyList::parse(eng::FileUtils::getInstance()->getStringFromFile(sheet), root,
                                  error)) {
      _problems.push_back("sheet " + sheet + " does not parse: " + error);
      continue;
    }
    const eng::PlistValue& frames = root["frames"];
    // Checked apart from parsing, since a well-formed property list need not describe a sheet.
    if (!frames.isDict()) {
      _problems.push_back("sheet " + sheet + " has no frames dictionary");
      continue;
    }
    // Screens load their own sheets, so one picture may sit on several of them.
    for (const auto& entry : frames.dict) {
      // emplace keeps an existing entry, so a frame held by both "a.plist" and "b.plist" stays
      // credited to "a.plist", the first in sorted order.
      _frames.emplace(entry.first, sheet);
    }
  }
}

void AssetRoot::indexArmatures() {
  for (const std::string& file : filesEndingWith(".ExportJson")) {
    std::string error;
    auto armatures = eng::ArmatureJson::read(eng::FileUtils::getInstance()->getStringFromFile(file),
                                             folderOf(file), error);
    // An empty list is the sign of failure, so an export that holds no armature is reported as
    // well.
    if (armatures.empty()) {
      _problems.push_back("export " + file + " does not load: " + error);
      continue;
    }
    for (const auto& armature : armatures) {
      _armatures.insert(armature->name);
    }
  }
}

void AssetRoot::indexBodies() {
  const std::string file = "tmp_dig_tool.json";
  // An absent body file is not noted as a problem here, but it leaves the set empty, so each body
  // request then fails the audit.
  if (!hasFile(file)) {
    return;
  }
  nlohmann::json document =
      nlohmann::json::parse(eng::FileUtils::getInstance()->getStringFromFile(file), nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains("rigidBodies") ||
      !document["rigidBodies"].is_array()) {
    _problems.push_back("body file " + file + " has no \"rigidBodies\" array");
    return;
  }
  for (const nlohmann::json& body : document["rigidBodies"]) {
    // Entries without a text name are passed over, as no request could ask for them.
    if (body.is_object() && body.contains("name") && body["name"].is_string()) {
      _bodies.insert(body["name"].get<std::string>());
    }
  }
}

std::shared_ptr<const eng::SkeletonData>
AssetRoot::skeleton(const std::string& json, const std::string& atlas, std::string& error) {
  // The key is the pair, because the same json can succeed with one atlas and lack regions in
  // another.
  auto key = std::make_pair(json, atlas);
  auto cached = _skeletons.find(key);
  if (cached == _skeletons.end()) {
    // Failures are stored like successes, so many requests for animations of one broken skeleton
    // read its files only once.
    LoadedSkeleton loaded;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::string atlasText = files->getStringFromFile(atlas);
    std::string jsonText = files->getStringFromFile(json);
    std::string warnings;
    if (atlasText.empty() || jsonText.empty()) {
      loaded.error = "cannot read " + (atlasText.empty() ? atlas : json);
    } else if (auto pages = eng::SpineAtlas::parse(atlasText, loaded.error)) {
      auto data = eng::SkeletonJson::read(jsonText, *pages, 1.0f, loaded.error, warnings);
      // The reader can return a skeleton and still warn. That counts as a failure here: data stays
      // null and the warnings become the error.
      if (data && !warnings.empty()) {
        loaded.error = "regions missing from " + atlas + ": " + warnings;
      } else if (data) {
        for (const eng::SpineAtlas::Page& page : pages->getPages()) {
          // Page names are relative to the atlas, so page "b.png" of "a/b.atlas" becomes
          // "a/b.png".
          data->pageImages.push_back(folderOf(atlas) + page.name);
        }
        loaded.data = data;
      }
    }
    cached = _skeletons.emplace(key, loaded).first;
  }
  // Written on each call, so a remembered failure gives its reason again.
  error = cached->second.error;
  return cached->second.data;
}

bool AssetRoot::satisfies(const AssetRequest& request, std::string& reason) {
  using Kind = AssetRequest::Kind;
  // The simple kinds are answered by a lookup and leave reason untouched; the skeleton kinds break
  // out to share the loading below.
  switch (request.kind) {
  case Kind::Picture:
    return hasPicture(request.name);
  case Kind::File:
    return hasFile(request.name);
  case Kind::Texture:
    return hasTexture(request.name);
  case Kind::Body:
    return _bodies.count(request.name) != 0;
  case Kind::Armature:
    return _armatures.count(request.name) != 0;
  case Kind::Skeleton:
  case Kind::SpineAnimation:
  case Kind::SpineSkin:
  case Kind::SpineAttachment:
    break;
  }
  std::string error;
  auto data = skeleton(request.skeleton, request.atlas, error);
  if (!data) {
    reason = "the skeleton does not load: " + error;
    return false;
  }
  if (request.kind == Kind::Skeleton) {
    return true;
  }
  if (request.kind == Kind::SpineAnimation) {
    return data->findAnimation(request.name) != nullptr;
  }
  if (request.kind == Kind::SpineSkin) {
    return data->findSkin(request.name) != nullptr;
  }
  // Skins file attachments under a slot index, so the slot name has to be resolved before any skin
  // is searched.
  int slot = data->findSlot(request.slot);
  if (slot < 0) {
    reason = "no slot \"" + request.slot + "\"";
    return false;
  }
  // One skin holding the attachment in that slot is enough; which skin it is does not matter.
  return std::any_of(data->skins.begin(), data->skins.end(),
                     [&](const eng::SkeletonData::Skin& skin) {
                       return skin.find(slot, request.name) != nullptr;
                     });
}

std::vector<std::string> AssetRoot::audit(const AssetCatalogue& catalogue) {
  std::vector<std::string> missing;
  for (const AssetRequest* request : catalogue.requests()) {
    // Declared inside the loop so that a reason cannot carry over to the next request, whose line
    // would then end in the wrong parentheses.
    std::string reason;
    if (!satisfies(*request, reason)) {
      missing.push_back("missing " + request->describe() +
                        (reason.empty() ? "" : " (" + reason + ")"));
    }
  }
  return missing;
}

} // namespace ozz
