/*
 * Turns the text of an armature export into ArmatureData objects. Small typed readers fetch one
 * key each, giving a fallback for a missing or null value and throwing FormatError for a wrong
 * type; read() catches that and returns an empty result with the message. Armatures and their
 * ordered bones are built before the animation data, because movements refer to bones by their
 * index in that order. One bad entry therefore refuses the whole export, not just the armature it
 * belongs to.
 */
#include "armature/ArmatureJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace eng {

namespace {

using Json = nlohmann::json;

// Thrown by the helpers below for JSON that parses but has the wrong shape; read() turns it into
// the error text, so it does not reach the caller.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Booleans are accepted as numbers, so true reads as 1 and false as 0. Null counts as missing, but
// a string such as "3" is refused.
float number(const Json& o, const char* key, float fallback) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) {
    return fallback;
  }
  if (it->is_boolean()) {
    return it->get<bool>() ? 1.0f : 0.0f;
  }
  if (!it->is_number()) {
    throw FormatError(std::string("\"") + key + "\" is not a number");
  }
  return it->get<float>();
}

int integer(const Json& o, const char* key, int fallback) {
  float value = number(o, key, static_cast<float>(fallback));
  // Floats at and above 2^31 have no int; the file is refused rather than converted.
  if (!(value > -2147483648.0f && value < 2147483648.0f)) {
    throw FormatError(std::string("\"") + key + "\" is beyond a whole number's range");
  }
  // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
  return static_cast<int>(value);
}

// The mirror of number(): a numeric value is a flag too, with 0 as false and anything else as
// true.
bool flag(const Json& o, const char* key, bool fallback) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) {
    return fallback;
  }
  if (it->is_boolean()) {
    return it->get<bool>();
  }
  if (it->is_number()) {
    return it->get<float>() != 0.0f;
  }
  throw FormatError(std::string("\"") + key + "\" is not a flag");
}

std::string text(const Json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) {
    return {};
  }
  if (!it->is_string()) {
    throw FormatError(std::string("\"") + key + "\" is not a text");
  }
  return it->get<std::string>();
}

// Returns a reference into o, or to the static empty list when the key is missing or null, so
// callers can loop without a check. The reference into o holds only as long as the parsed document
// does. Since the elements are checked to be objects here, the readers can call find() on them
// directly.
const Json& objects(const Json& o, const char* key) {
  static const Json empty = Json::array();
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) {
    return empty;
  }
  if (!it->is_array() ||
      !std::all_of(it->begin(), it->end(), [](const Json& e) { return e.is_object(); })) {
    throw FormatError(std::string("\"") + key + "\" is not a list of objects");
  }
  return *it;
}

// Missing keys give the identity: no offset, no skew, scale 1.
ArmatureData::Transform transformOf(const Json& o) {
  ArmatureData::Transform t;
  t.x = number(o, "x", 0.0f);
  t.y = number(o, "y", 0.0f);
  t.skewX = number(o, "kX", 0.0f);
  t.skewY = number(o, "kY", 0.0f);
  t.scaleX = number(o, "cX", 1.0f);
  t.scaleY = number(o, "cY", 1.0f);
  return t;
}

// Parents first, keeping the export's order otherwise; an unknown parent makes a root.
std::vector<ArmatureData::BoneData> orderBones(const Json& boneList) {
  struct Raw {
    ArmatureData::BoneData bone;
    std::string parent;
  };
  // Parent names are kept beside the bones until the order is settled, since a parent's index is
  // not known before it is placed.
  std::vector<Raw> raw;
  for (const Json& b : boneList) {
    Raw r;
    r.bone.name = text(b, "name");
    if (r.bone.name.empty()) {
      throw FormatError("a bone has no name");
    }
    r.parent = text(b, "parent");
    r.bone.base = transformOf(b);
    r.bone.z = integer(b, "z", 0);
    r.bone.displayIndex = integer(b, "dI", 0);
    for (const Json& d : objects(b, "display_data")) {
      ArmatureData::DisplayData display;
      display.name = text(d, "name");
      display.type = integer(d, "displayType", 0);
      // Only the first skin entry is used; without one the display keeps its default skin.
      const Json& skins = objects(d, "skin_data");
      if (!skins.empty()) {
        display.skin = transformOf(skins[0]);
      }
      r.bone.displays.push_back(std::move(display));
    }
    raw.push_back(std::move(r));
  }
  std::vector<ArmatureData::BoneData> ordered;
  std::vector<bool> placed(raw.size(), false);
  // Searches only the bones already placed, so the index found is final and lower than that of the
  // bone about to be added. With a repeated name the first one placed is taken.
  auto indexOf = [&](const std::string& n) {
    for (std::size_t i = 0; i < ordered.size(); ++i) {
      if (ordered[i].name == n) {
        return static_cast<int>(i);
      }
    }
    return -1;
  };
  // Tells a parent that is merely not placed yet from one that the export lacks: the first is
  // waited for, the second makes the bone a root.
  auto known = [&](const std::string& n) {
    return std::any_of(raw.begin(), raw.end(), [&](const Raw& r) { return r.bone.name == n; });
  };
  bool progress = true;
  // Passes repeat until all bones are placed or a pass places none. With "hand" (parent "arm")
  // listed before "arm" (no parent), the first pass skips "hand" and places "arm" at 0; the second
  // places "hand" at 1 with parent 0.
  while (ordered.size() < raw.size() && progress) {
    progress = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (placed[i]) {
        continue;
      }
      int parent = raw[i].parent.empty() || !known(raw[i].parent) ? -1 : indexOf(raw[i].parent);
      if (parent < 0 && !raw[i].parent.empty() && known(raw[i].parent)) {
        continue;
      }
      raw[i].bone.parent = parent;
      ordered.push_back(raw[i].bone);
      placed[i] = true;
      progress = true;
    }
  }
  // A pass without progress leaves only bones that wait on each other, or on themselves, directly
  // or through their parents.
  if (ordered.size() < raw.size()) {
    throw FormatError("the bones' parents form a cycle");
  }
  return ordered;
}

// Needs the armature's bones in their final order, because findBone turns the bone names into the
// indexes stored here.
ArmatureData::MovementData readMovement(const Json& m, const ArmatureData& armature) {
  ArmatureData::MovementData movement;
  movement.name = text(m, "name");
  // A negative duration is taken as 0.
  movement.duration = std::max(integer(m, "dr", 0), 0);
  movement.loop = flag(m, "lp", true);
  movement.speedScale = number(m, "sc", 1.0f);
  for (const Json& mb : objects(m, "mov_bone_data")) {
    int bone = armature.findBone(text(mb, "name"));
    if (bone < 0) {
      // Exports keep data of bones deleted in the editor; nothing shows them.
      continue;
    }
    ArmatureData::MovementBoneData boneData;
    boneData.bone = bone;
    // Exports older than 0.3 give each key its length ("dr") instead of its index.
    long long next = 0;
    for (const Json& f : objects(mb, "frame_data")) {
      ArmatureData::FrameData frame;
      // An explicit index wins; otherwise the running sum is used. Keys without "fi" and with
      // lengths 5, 3 and 4 land on 0, 5 and 8.
      frame.frameIndex = f.contains("fi") ? integer(f, "fi", 0) : static_cast<int>(next);
      // The sum is made in long long, where two ints cannot overflow, and capped at the largest
      // int so that the cast for the next key stays in range.
      next = std::min<long long>(static_cast<long long>(frame.frameIndex) +
                                     std::max(integer(f, "dr", 0), 0),
                                 std::numeric_limits<int>::max());
      frame.displayIndex = integer(f, "dI", 0);
      frame.transform = transformOf(f);
      frame.z = integer(f, "z", 0);
      frame.tween = flag(f, "tweenFrame", true);
      auto color = f.find("color");
      if (color != f.end() && color->is_object()) {
        // The export's alpha of 0 to 255 becomes 0 to 1, so 51 gives 0.2 and 300 is held at 1.
        // Without a color object the frame keeps its default alpha.
        frame.alpha = std::clamp(number(*color, "a", 255.0f) / 255.0f, 0.0f, 1.0f);
      }
      boneData.frames.push_back(std::move(frame));
    }
    // Puts the keys in time order whatever the export's order; keys with the same index stay in
    // the order they were listed.
    std::stable_sort(boneData.frames.begin(), boneData.frames.end(),
                     [](const auto& l, const auto& r) { return l.frameIndex < r.frameIndex; });
    movement.bones.push_back(std::move(boneData));
  }
  return movement;
}

} // namespace

std::vector<std::shared_ptr<ArmatureData>>
ArmatureJson::read(const std::string& json, const std::string& folder, std::string& error) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches along with a root that is not an object.
  Json root = Json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "invalid JSON";
    return {};
  }
  std::vector<std::shared_ptr<ArmatureData>> result;
  try {
    // Pivots are keyed by texture name, the last entry winning on a repeat, and default to the
    // centre, 0.5 and 0.5.
    std::map<std::string, ArmatureData::TextureData> textures;
    for (const Json& t : objects(root, "texture_data")) {
      ArmatureData::TextureData texture;
      texture.name = text(t, "name");
      texture.pivotX = number(t, "pX", 0.5f);
      texture.pivotY = number(t, "pY", 0.5f);
      textures[texture.name] = texture;
    }
    std::vector<std::string> sheets;
    auto paths = root.find("config_file_path");
    // A missing list, or a value that is not an array, means no sheets rather than an error.
    if (paths != root.end() && paths->is_array()) {
      for (const Json& p : *paths) {
        if (!p.is_string()) {
          throw FormatError("\"config_file_path\" holds a non-text");
        }
        sheets.push_back(folder + p.get<std::string>());
      }
    }
    for (const Json& a : objects(root, "armature_data")) {
      auto armature = std::make_shared<ArmatureData>();
      armature->name = text(a, "name");
      if (armature->name.empty()) {
        throw FormatError("an armature has no name");
      }
      armature->bones = orderBones(objects(a, "bone_data"));
      // Textures and sheets belong to the export as a whole, so each of its armatures gets a full
      // copy.
      armature->textures = textures;
      armature->sheetFiles = sheets;
      result.push_back(std::move(armature));
    }
    // Runs after the loop above has finished, so that the owner can be found wherever it stands in
    // the list.
    for (const Json& animation : objects(root, "animation_data")) {
      std::string owner = text(animation, "name");
      auto it = std::find_if(result.begin(), result.end(),
                             [&](const auto& a) { return a->name == owner; });
      if (it == result.end()) {
        throw FormatError("animation data for an unknown armature \"" + owner + "\"");
      }
      for (const Json& m : objects(animation, "mov_data")) {
        (*it)->movements.push_back(readMovement(m, **it));
      }
    }
  } catch (const FormatError& e) {
    error = e.what();
    // Armatures built before the error are dropped with result, so a caller never sees half an
    // export.
    return {};
  } catch (const Json::exception& e) {
    error = e.what();
    return {};
  }
  if (result.empty()) {
    error = "no armature in the export";
  }
  return result;
}

} // namespace eng
