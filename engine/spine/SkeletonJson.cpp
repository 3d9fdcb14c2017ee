/*
 * Turns a skeleton's JSON text into SkeletonData, replacing names with indexes and atlas regions
 * with ready-made quads. The small helpers fetch one typed value each and throw on a wrong type;
 * the reader walks the sections in dependency order and fills one data object. Any format error
 * abandons the whole object and reaches the caller as a message, while regions missing from the
 * atlas are only collected as warnings. Lengths and positions are scaled during reading, so users
 * of the data need not know the scale.
 */
#include "spine/SkeletonJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>

namespace eng {

namespace {

using Json = nlohmann::json;

// Thrown inside the reader only, caught in read(): a malformed document aborts as a whole.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Absent and null both mean the fallback, but a value of the wrong type is an error and not
// silently replaced.
float number(const Json& object, const char* key, float fallback) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    return fallback;
  }
  if (!it->is_number()) {
    throw FormatError(std::string("\"") + key + "\" is not a number");
  }
  return it->get<float>();
}

// Accepts fractions and drops them towards zero, so 3.7 reads as 3.
int integer(const Json& object, const char* key, int fallback) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    return fallback;
  }
  if (!it->is_number()) {
    throw FormatError(std::string("\"") + key + "\" is not a number");
  }
  double value = it->get<double>();
  // Checked as a double because converting an out-of-range value to int is undefined. The limits
  // lie one outside int's range and are exclusive, so 2147483647.9 still passes and becomes
  // 2147483647.
  if (!(value > -2147483649.0 && value < 2147483648.0)) {
    throw FormatError(std::string("\"") + key + "\" is beyond a whole number's range");
  }
  return static_cast<int>(value);
}

// An empty string that is present is returned as it is, without the fallback; callers that need a
// name test for that.
std::string text(const Json& object, const char* key, const std::string& fallback) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    return fallback;
  }
  if (!it->is_string()) {
    throw FormatError(std::string("\"") + key + "\" is not a text");
  }
  return it->get<std::string>();
}

// Null means absent, which callers treat as an empty section. The pointer leads into the parsed
// document and is valid only while that lives.
const Json* member(const Json& object, const char* key, Json::value_t type) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    return nullptr;
  }
  if (it->type() != type) {
    throw FormatError(std::string("\"") + key + "\" has the wrong type");
  }
  return &*it;
}

// Reads red, green, blue and optionally alpha, two hex digits each. Six digits leave alpha at its
// default of 1.
SkeletonData::Color parseColor(const std::string& hex) {
  // This also bounds the loop below to three or four passes, so it cannot run past the channels
  // array.
  if (hex.size() != 8 && hex.size() != 6) {
    throw FormatError("bad colour \"" + hex + "\"");
  }
  SkeletonData::Color c;
  float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
  for (std::size_t i = 0; i * 2 < hex.size(); ++i) {
    std::string pair = hex.substr(i * 2, 2);
    char* end = nullptr;
    // "80" gives 128, stored as about 0.502. Anything left after the digits, as in "8g", rejects
    // the colour.
    long v = std::strtol(pair.c_str(), &end, 16);
    if (end == nullptr || *end != '\0') {
      throw FormatError("bad colour \"" + hex + "\"");
    }
    *channels[i] = static_cast<float>(v) / 255.0f;
  }
  return c;
}

// Absent, null and empty all give opaque white, which leaves other colours unchanged when
// multiplied.
SkeletonData::Color colorOf(const Json& object, const char* key) {
  std::string hex = text(object, key, "");
  return hex.empty() ? SkeletonData::Color{} : parseColor(hex);
}

// "curve": "stepped", [cx1, cy1, cx2, cy2], or cx1 with "c2", "c3", "c4" beside it.
SkeletonData::Curve parseCurve(const Json& key) {
  // Starts out linear, so a key without a curve, or with "linear", returns it untouched.
  SkeletonData::Curve curve;
  auto it = key.find("curve");
  if (it == key.end() || it->is_null()) {
    return curve;
  }
  if (it->is_string()) {
    std::string name = it->get<std::string>();
    if (name == "stepped") {
      curve.type = SkeletonData::CurveType::Stepped;
    } else if (name != "linear") {
      throw FormatError("unknown curve \"" + name + "\"");
    }
    return curve;
  }
  // The size and types are checked first, so the four reads below cannot fail.
  if (it->is_array()) {
    if (it->size() != 4 ||
        !std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); })) {
      throw FormatError("bad bezier curve");
    }
    curve.type = SkeletonData::CurveType::Bezier;
    curve.cx1 = (*it)[0].get<float>();
    curve.cy1 = (*it)[1].get<float>();
    curve.cx2 = (*it)[2].get<float>();
    curve.cy2 = (*it)[3].get<float>();
    return curve;
  }
  // The other three numbers sit beside "curve" in the key itself and may be left out: "curve":
  // 0.25 alone means control points (0.25, 0) and (1, 1).
  if (it->is_number()) {
    curve.type = SkeletonData::CurveType::Bezier;
    curve.cx1 = it->get<float>();
    curve.cy1 = number(key, "c2", 0.0f);
    curve.cx2 = number(key, "c3", 1.0f);
    curve.cy2 = number(key, "c4", 1.0f);
    return curve;
  }
  throw FormatError("bad curve");
}

// Works out the quad's corners in the bone's space and its texture coordinates once, at load time.
// The attachment's size and position must already be scaled.
void computeRegion(SkeletonData::RegionAttachment& a, const SpineAtlas::Region& region) {
  // At least 1, so that a region without an original size does not divide by zero below.
  float originalW = static_cast<float>(std::max(region.originalWidth, 1));
  float originalH = static_cast<float>(std::max(region.originalHeight, 1));
  // Skeleton units per picture pixel: a width of 100 over an original 200 pixels gives 0.5.
  float regionScaleX = a.width / originalW * a.scaleX;
  float regionScaleY = a.height / originalH * a.scaleY;
  // Starts at the left edge of the untrimmed picture and moves in by the trimmed margin. With the
  // numbers above and an offsetX of 20, that is -50 + 10 = -40; a region 120 pixels wide then ends
  // at 20.
  float localX = -a.width / 2.0f * a.scaleX + static_cast<float>(region.offsetX) * regionScaleX;
  float localY = -a.height / 2.0f * a.scaleY + static_cast<float>(region.offsetY) * regionScaleY;
  float localX2 = localX + static_cast<float>(region.width) * regionScaleX;
  float localY2 = localY + static_cast<float>(region.height) * regionScaleY;
  float radians = a.rotation * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(radians);
  float s = std::sin(radians);
  // Rotates about the attachment's centre first, then moves by its position; the other order would
  // swing the quad around the bone.
  auto corner = [&](int i, float lx, float ly) {
    a.offsets[i * 2] = lx * c - ly * s + a.x;
    a.offsets[i * 2 + 1] = lx * s + ly * c + a.y;
  };
  // Bottom left, top left, top right, bottom right: the order the uvs below must match.
  corner(0, localX, localY);
  corner(1, localX, localY2);
  corner(2, localX2, localY2);
  corner(3, localX2, localY);
  float u = region.u;
  float v = region.v;
  float u2 = region.u2;
  float v2 = region.v2;
  // A region packed on its side needs its texture corners shifted by one place, so bottom left
  // takes (u2, v2) instead of (u, v2). Other angles are read as upright.
  if (region.degrees == 90) {
    float uvs[8] = {u2, v2, u, v2, u, v, u2, v};
    std::copy(std::begin(uvs), std::end(uvs), a.uvs);
  } else {
    float uvs[8] = {u, v2, u, v, u2, v, u2, v2};
    std::copy(std::begin(uvs), std::end(uvs), a.uvs);
  }
  a.page = region.page;
}

// Carries the atlas, scale and warnings through the reading of one document. It keeps references,
// so the atlas and the warnings string must outlive it.
class Reader {
public:
  Reader(const SpineAtlas& atlas, float scale, std::string& warnings)
      : _atlas(atlas), _scale(scale), _warnings(warnings) {}

  std::shared_ptr<SkeletonData> read(const Json& root) {
    if (!root.is_object()) {
      throw FormatError("the document is not an object");
    }
    auto data = std::make_shared<SkeletonData>();
    if (const Json* skeleton = member(root, "skeleton", Json::value_t::object)) {
      // 4.x moved curves and split timelines; read as 3.x it would pose wrongly.
      std::string version = text(*skeleton, "spine", "");
      // atoi stops at the first dot, so "3.8.99" gives 3 and "4.1.0" gives 4. A document that
      // names no version is accepted.
      if (!version.empty() && std::atoi(version.c_str()) >= 4) {
        throw FormatError("Spine " + version + " export: only 3.x exports are read");
      }
      data->width = number(*skeleton, "width", 0.0f);
      data->height = number(*skeleton, "height", 0.0f);
    }
    // The order matters: slots look up bones, skins look up slots, and animations look up bones,
    // slots and events.
    readBones(root, *data);
    readSlots(root, *data);
    readSkins(root, *data);
    readEvents(root, *data);
    if (const Json* animations = member(root, "animations", Json::value_t::object)) {
      for (auto it = animations->begin(); it != animations->end(); ++it) {
        readAnimation(it.key(), it.value(), *data);
      }
    }
    return data;
  }

private:
  void readBones(const Json& root, SkeletonData& data) {
    const Json* bones = member(root, "bones", Json::value_t::array);
    if (bones == nullptr) {
      return;
    }
    for (const Json& b : *bones) {
      if (!b.is_object()) {
        throw FormatError("a bone is not an object");
      }
      SkeletonData::BoneData bone;
      bone.name = text(b, "name", "");
      if (bone.name.empty()) {
        throw FormatError("a bone has no name");
      }
      std::string parent = text(b, "parent", "");
      if (!parent.empty()) {
        // Searches only the bones read so far, so a parent must come before its children, and a
        // bone cannot be its own parent. Each parent index is therefore smaller than the child's,
        // and one forward pass can compute world transforms.
        bone.parent = data.findBone(parent);
        if (bone.parent < 0) {
          throw FormatError("parent bone not found: " + parent);
        }
      }
      // Only length and position take the scale; angles and scale factors do not depend on the
      // unit.
      bone.length = number(b, "length", 0.0f) * _scale;
      bone.x = number(b, "x", 0.0f) * _scale;
      bone.y = number(b, "y", 0.0f) * _scale;
      bone.rotation = number(b, "rotation", 0.0f);
      bone.scaleX = number(b, "scaleX", 1.0f);
      bone.scaleY = number(b, "scaleY", 1.0f);
      bone.shearX = number(b, "shearX", 0.0f);
      bone.shearY = number(b, "shearY", 0.0f);
      data.bones.push_back(std::move(bone));
    }
  }

  void readSlots(const Json& root, SkeletonData& data) {
    const Json* slots = member(root, "slots", Json::value_t::array);
    if (slots == nullptr) {
      return;
    }
    for (const Json& s : *slots) {
      if (!s.is_object()) {
        throw FormatError("a slot is not an object");
      }
      SkeletonData::SlotData slot;
      slot.name = text(s, "name", "");
      std::string bone = text(s, "bone", "");
      // A missing "bone" becomes an empty name, which readBones never lets in, so it fails the
      // test below like an unknown one.
      slot.bone = data.findBone(bone);
      if (slot.name.empty() || slot.bone < 0) {
        throw FormatError("slot \"" + slot.name + "\" has no bone \"" + bone + "\"");
      }
      // Kept as a name because the skins are not read yet, and which attachment it means depends
      // on the skin in use.
      slot.attachmentName = text(s, "attachment", "");
      slot.color = colorOf(s, "color");
      // Every blend other than "additive" is drawn as normal.
      slot.additive = text(s, "blend", "normal") == "additive";
      data.slots.push_back(std::move(slot));
    }
  }

  // Skins are an array of named objects in newer exports and an object keyed by
  // skin name in older ones.
  void readSkins(const Json& root, SkeletonData& data) {
    auto it = root.find("skins");
    if (it == root.end() || it->is_null()) {
      return;
    }
    if (it->is_array()) {
      for (const Json& s : *it) {
        if (!s.is_object()) {
          throw FormatError("a skin is not an object");
        }
        // May be null; the skin is then added without attachments, so it can still be found by
        // name.
        const Json* attachments = member(s, "attachments", Json::value_t::object);
        readSkin(text(s, "name", ""), attachments, data);
      }
    } else if (it->is_object()) {
      for (auto s = it->begin(); s != it->end(); ++s) {
        if (!s->is_object()) {
          throw FormatError("skin \"" + s.key() + "\" is not an object");
        }
        // In this layout the skin's value is itself the map of slots, with no "attachments" level
        // between.
        readSkin(s.key(), &s.value(), data);
      }
    } else {
      throw FormatError("\"skins\" has the wrong type");
    }
  }

  // Both layouts end here, with slots holding the attachments by slot name.
  void readSkin(const std::string& name, const Json* slots, SkeletonData& data) {
    if (name.empty()) {
      throw FormatError("a skin has no name");
    }
    SkeletonData::Skin skin;
    skin.name = name;
    if (slots != nullptr) {
      for (auto s = slots->begin(); s != slots->end(); ++s) {
        // A slot name the skeleton does not have fails the whole document, unlike a missing
        // picture, which only warns.
        int slot = data.findSlot(s.key());
        if (slot < 0 || !s->is_object()) {
          throw FormatError("skin \"" + name + "\" names an unknown slot \"" + s.key() + "\"");
        }
        for (auto a = s->begin(); a != s->end(); ++a) {
          if (!a->is_object()) {
            throw FormatError("attachment \"" + a.key() + "\" is not an object");
          }
          readAttachment(skin, slot, a.key(), a.value());
        }
      }
    }
    data.skins.push_back(std::move(skin));
  }

  void readAttachment(SkeletonData::Skin& skin, int slot, const std::string& key, const Json& a) {
    std::string type = text(a, "type", "region");
    if (type != "region") {
      // Meshes, bounding boxes and the other kinds are not drawn by this runtime.
      return;
    }
    SkeletonData::RegionAttachment attachment;
    // The name falls back to the key and the path to the name. Key "head" with name "goblin/head"
    // and no path looks for region "goblin/head".
    attachment.name = text(a, "name", key);
    attachment.path = text(a, "path", attachment.name);
    attachment.x = number(a, "x", 0.0f) * _scale;
    attachment.y = number(a, "y", 0.0f) * _scale;
    attachment.rotation = number(a, "rotation", 0.0f);
    attachment.scaleX = number(a, "scaleX", 1.0f);
    attachment.scaleY = number(a, "scaleY", 1.0f);
    // The default is scaled as well: at scale 0.5 an attachment without a width gets 16.
    attachment.width = number(a, "width", 32.0f) * _scale;
    attachment.height = number(a, "height", 32.0f) * _scale;
    attachment.color = colorOf(a, "color");
    const SpineAtlas::Region* region = _atlas.findRegion(attachment.path);
    // Adds the path to a comma-separated list and leaves the attachment out, so lookups for it
    // return null and the rest still loads.
    if (region == nullptr) {
      if (!_warnings.empty()) {
        _warnings += ", ";
      }
      _warnings += attachment.path;
      return;
    }
    computeRegion(attachment, *region);
    // Stored under the key, not under attachment.name, since the two may differ and lookups go by
    // the key. Must follow computeRegion, because the move empties the local object.
    skin.attachments[{slot, key}] = std::move(attachment);
  }

  void readEvents(const Json& root, SkeletonData& data) {
    const Json* events = member(root, "events", Json::value_t::object);
    if (events == nullptr) {
      return;
    }
    for (auto it = events->begin(); it != events->end(); ++it) {
      if (!it->is_object()) {
        throw FormatError("event \"" + it.key() + "\" is not an object");
      }
      SkeletonData::EventData event;
      // The library walks an object's keys in sorted order, so event indexes follow the alphabet
      // and not the file.
      event.name = it.key();
      event.intValue = integer(*it, "int", 0);
      event.floatValue = number(*it, "float", 0.0f);
      event.stringValue = text(*it, "string", "");
      data.events.push_back(std::move(event));
    }
  }

  // Checks every key before the first is used, then returns the same list so that it can stand
  // directly in a range-for.
  static const Json& keyList(const Json& value, const std::string& what) {
    if (!value.is_array()) {
      throw FormatError("timeline \"" + what + "\" is not an array");
    }
    for (const Json& key : value) {
      if (!key.is_object()) {
        throw FormatError("a key of \"" + what + "\" is not an object");
      }
    }
    return value;
  }

  // The latest key time anywhere below a timeline this runtime does not play (shear,
  // deform, draw order, constraints): the animation still lasts until that key.
  static float latestKeyTime(const Json& node, int depth = 0) {
    float latest = 0.0f;
    // The depth limit bounds the recursion on deeply nested input; plain numbers and texts end it
    // with 0.
    if (depth > 8 || !(node.is_object() || node.is_array())) {
      return latest;
    }
    if (node.is_object()) {
      auto time = node.find("time");
      // A "time" that is not a number is passed over without an error, as this content is not
      // played.
      if (time != node.end() && time->is_number()) {
        latest = time->get<float>();
      }
    }
    // For an object this visits the values, so keys are found at whatever level they sit: times
    // 0.5 and 1.2 in separate branches give 1.2.
    for (const Json& child : node) {
      latest = std::max(latest, latestKeyTime(child, depth + 1));
    }
    return latest;
  }

  void readAnimation(const std::string& name, const Json& a, SkeletonData& data) {
    if (!a.is_object()) {
      throw FormatError("animation \"" + name + "\" is not an object");
    }
    SkeletonData::Animation animation;
    animation.name = name;
    float duration = 0.0f;
    // Hands the time back unchanged, so a read can be stored and counted towards the duration in
    // one expression.
    auto track = [&duration](float time) {
      duration = std::max(duration, time);
      return time;
    };
    if (const Json* bones = member(a, "bones", Json::value_t::object)) {
      for (auto b = bones->begin(); b != bones->end(); ++b) {
        int bone = data.findBone(b.key());
        if (bone < 0 || !b->is_object()) {
          throw FormatError("animation \"" + name + "\" names an unknown bone \"" + b.key() + "\"");
        }
        for (auto t = b->begin(); t != b->end(); ++t) {
          SkeletonData::BoneTimeline timeline;
          timeline.bone = bone;
          // These defaults suit translate and are adjusted by kind: only translate takes the
          // scale, and only scale falls back to 1, since 0 would collapse the bone.
          float valueScale = 1.0f;
          const char* firstKey = "x";
          const char* secondKey = "y";
          float fallback = 0.0f;
          if (t.key() == "rotate") {
            timeline.property = SkeletonData::BoneProperty::Rotate;
            // "second" still gets a value for each rotate key, which keeps the lists equally long.
            firstKey = "angle";
          } else if (t.key() == "translate") {
            timeline.property = SkeletonData::BoneProperty::Translate;
            valueScale = _scale;
          } else if (t.key() == "scale") {
            timeline.property = SkeletonData::BoneProperty::Scale;
            fallback = 1.0f;
          } else {
            // Shear and the newer split timelines are not animated by this runtime.
            track(latestKeyTime(*t));
            continue;
          }
          // The four lists grow together, so one index addresses the same key in all of them.
          for (const Json& key : keyList(*t, t.key())) {
            timeline.times.push_back(track(number(key, "time", 0.0f)));
            timeline.first.push_back(number(key, firstKey, fallback) * valueScale);
            timeline.second.push_back(number(key, secondKey, fallback) * valueScale);
            timeline.curves.push_back(parseCurve(key));
          }
          animation.bones.push_back(std::move(timeline));
        }
      }
    }
    if (const Json* slots = member(a, "slots", Json::value_t::object)) {
      for (auto s = slots->begin(); s != slots->end(); ++s) {
        int slot = data.findSlot(s.key());
        if (slot < 0 || !s->is_object()) {
          throw FormatError("animation \"" + name + "\" names an unknown slot \"" + s.key() + "\"");
        }
        for (auto t = s->begin(); t != s->end(); ++t) {
          if (t.key() == "attachment") {
            SkeletonData::AttachmentTimeline timeline;
            timeline.slot = slot;
            for (const Json& key : keyList(*t, t.key())) {
              timeline.times.push_back(track(number(key, "time", 0.0f)));
              // An absent or null name becomes the empty one, which hides the slot's attachment.
              // There is no curve, as a name cannot be blended.
              timeline.names.push_back(text(key, "name", ""));
            }
            animation.attachments.push_back(std::move(timeline));
          } else if (t.key() == "color") {
            SkeletonData::ColorTimeline timeline;
            timeline.slot = slot;
            for (const Json& key : keyList(*t, t.key())) {
              timeline.times.push_back(track(number(key, "time", 0.0f)));
              timeline.colors.push_back(colorOf(key, "color"));
              timeline.curves.push_back(parseCurve(key));
            }
            animation.colors.push_back(std::move(timeline));
          } else {
            // Other slot timelines are not stored, but their last key still extends the animation.
            track(latestKeyTime(*t));
          }
        }
      }
    }
    if (const Json* events = member(a, "events", Json::value_t::array)) {
      for (const Json& key : keyList(*events, "events")) {
        std::string eventName = text(key, "name", "");
        int index = data.findEvent(eventName);
        if (index < 0) {
          throw FormatError("animation \"" + name + "\" fires an unknown event \"" + eventName +
                            "\"");
        }
        // The reference stays valid because data.events does not grow while animations are read.
        const SkeletonData::EventData& event = data.events[static_cast<std::size_t>(index)];
        SkeletonData::EventKey e;
        e.time = track(number(key, "time", 0.0f));
        e.event = index;
        e.name = eventName;
        // A key overrides the event's own values one by one: if the event has int 5 and the key
        // gives only "float", the key keeps 5.
        e.intValue = integer(key, "int", event.intValue);
        e.floatValue = number(key, "float", event.floatValue);
        e.stringValue = text(key, "string", event.stringValue);
        animation.events.push_back(std::move(e));
      }
      // Stable, so events at the same time stay in the order of the file.
      std::stable_sort(animation.events.begin(), animation.events.end(),
                       [](const auto& l, const auto& r) { return l.time < r.time; });
    }
    // The remaining sections add only to the duration. If the last bone key is at 1.0 and a draw
    // order key at 1.5, the animation lasts 1.5.
    for (auto t = a.begin(); t != a.end(); ++t) {
      if (t.key() != "bones" && t.key() != "slots" && t.key() != "events") {
        track(latestKeyTime(*t));
      }
    }
    animation.duration = duration;
    data.animations.push_back(std::move(animation));
  }

  // Not owned; _warnings is the caller's string and is added to, not cleared.
  const SpineAtlas& _atlas;
  float _scale;
  std::string& _warnings;
};

} // namespace

// Returns null and sets error on failure. The warnings may already hold entries by then, as they
// are written during the reading.
std::shared_ptr<SkeletonData> SkeletonJson::read(const std::string& json, const SpineAtlas& atlas,
                                                 float scale, std::string& error,
                                                 std::string& warnings) {
  // The false turns off the parser's exceptions; bad syntax comes back as a discarded value
  // instead.
  Json root = Json::parse(json, nullptr, false);
  if (root.is_discarded()) {
    error = "invalid JSON";
    return nullptr;
  }
  try {
    // If this throws, the half-filled data is released on the way out, so the caller gets a
    // complete skeleton or none.
    return Reader(atlas, scale, warnings).read(root);
  } catch (const FormatError& e) {
    error = e.what();
  } catch (const Json::exception& e) {
    // Covers errors the library itself raises while values are read, so they too end as a message
    // and not an exception.
    error = e.what();
  }
  return nullptr;
}

} // namespace eng
