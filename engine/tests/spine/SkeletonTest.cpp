/*
 * Checks the loading and posing that the animation code builds on: atlas text becomes pages and
 * regions, skeleton JSON read against that atlas becomes data, and an eng::Skeleton made from the
 * data gives bones, slots, corners and bounds. The atlas has to be parsed first, because the JSON
 * reader takes it as an argument and finds the attachments' pictures in it. A failed load gives a
 * null result and a message in error, while a picture missing from the atlas is named in warnings
 * and lets the load succeed.
 */
#include "spine/Skeleton.h"
#include "SpineFixture.h"
#include "spine/AnimationState.h"

#include <gtest/gtest.h>

namespace {

using spinetest::loadHero;
using spinetest::readData;

constexpr float kEps = 1e-3f;

TEST(SpineAtlas, ReadsPagesRegionsAndRotatedTextureCoordinates) {
  std::string error;
  auto atlas = eng::SpineAtlas::parse(readData("hero.atlas"), error);
  ASSERT_TRUE(atlas) << error;
  ASSERT_EQ(atlas->getPages().size(), 1u);
  const auto& page = atlas->getPages()[0];
  EXPECT_EQ(page.name, "hero.png");
  EXPECT_EQ(page.width, 64);
  EXPECT_EQ(page.height, 32);
  EXPECT_EQ(page.format, "RGBA8888");
  EXPECT_EQ(page.magFilter, "Linear");
  EXPECT_FALSE(page.repeatX);
  ASSERT_EQ(atlas->getRegions().size(), 5u);
  const auto* blue = atlas->findRegion("hat_blue");
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->degrees, 90);
  // The picture was trimmed from 12 to 10 wide, with 1 of the 2 spare pixels on its left. Original
  // size and offset are kept so that it can be placed as if untrimmed.
  EXPECT_EQ(blue->originalWidth, 12);
  EXPECT_EQ(blue->offsetX, 1);
  // Rotated: the 10 x 8 picture takes 8 x 10 on the page.
  EXPECT_FLOAT_EQ(blue->u, 0.5f);
  // On the page u runs from 32 to 40 of 64, the picture's height of 8, and v from 0 to 10 of 32,
  // its width.
  EXPECT_FLOAT_EQ(blue->u2, 40.0f / 64.0f);
  EXPECT_FLOAT_EQ(blue->v2, 10.0f / 32.0f);
  EXPECT_EQ(atlas->findRegion("missing"), nullptr);
}

TEST(SpineAtlas, MalformedTextIsRejectedWithTheLine) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // Structural faults are reported by line number, bad values by their key in quotes. The last two
  // cases fail on a pair with one number missing and on a number too large for an int.
  const Case cases[] = {
      {"", "no pages"},
      {"size: 1,2\n", "line 1"},
      {"p.png\nsize: a,b\n", "line 2"},
      {"p.png\nsize: 4,4\nr\n  xy: 1\n", "\"xy\""},
      {"p.png\nsize: 4,4\nr\n  xy: 99999999999, 0\n", "\"xy\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(eng::SpineAtlas::parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
  // Place and size each fit an int but their sum does not: the far edge still lands.
  std::string error;
  auto far = eng::SpineAtlas::parse(
      "p.png\nsize: 64,64\nr\n  xy: 2147483647, 0\n  size: 2147483647, 4\n", error);
  ASSERT_TRUE(far) << error;
  // As floats the two values round to 2^31 each, so the edge is 2^32 / 64 = 67108864. An int sum
  // would overflow before the division.
  EXPECT_FLOAT_EQ(far->getRegions().at(0).u2, 2.0f * 2147483647.0f / 64.0f);
}

TEST(Skeleton, SetupPoseWorldTransforms) {
  auto data = loadHero();
  ASSERT_TRUE(data);
  eng::Skeleton skeleton(data);
  const auto* torso = skeleton.findBone("torso");
  const auto* arm = skeleton.findBone("arm");
  ASSERT_NE(arm, nullptr);
  // No update call comes first: construction alone leaves the world transforms ready. The arm
  // stands 20 above the torso because its offset runs along the torso's x axis, which points up at
  // 90 degrees.
  EXPECT_NEAR(torso->worldX, 0.0f, kEps);
  EXPECT_NEAR(torso->worldY, 10.0f, kEps);
  EXPECT_NEAR(torso->getWorldRotationX(), 90.0f, kEps);
  EXPECT_NEAR(arm->worldX, 0.0f, kEps);
  EXPECT_NEAR(arm->worldY, 30.0f, kEps);
  EXPECT_NEAR(arm->getWorldRotationX(), 0.0f, kEps);
  EXPECT_NEAR(arm->getWorldScaleX(), 2.0f, kEps);
  // The root's flip reaches every bone.
  skeleton.scaleX = -1.0f;
  skeleton.x = 100.0f;
  // The new scaleX and x reach the bones through this call. The arm's x of 0 stays 0 when mirrored
  // and then moves by 100, while its height is untouched. It is read through the pointer found
  // earlier, so bones must keep their addresses.
  skeleton.updateWorldTransform();
  EXPECT_NEAR(arm->worldX, 100.0f, kEps);
  EXPECT_NEAR(arm->worldY, 30.0f, kEps);
}

TEST(Skeleton, RegionCornersAndBounds) {
  auto data = loadHero();
  ASSERT_TRUE(data);
  eng::Skeleton skeleton(data);
  const auto* body = skeleton.findSlot("body");
  ASSERT_NE(body->attachment, nullptr);
  float v[8];
  skeleton.computeWorldVertices(*body, v);
  // These are x, y pairs in the order lower left, upper left, upper right, lower right: a box 20
  // wide and 10 high around (0, 20).
  const float expected[8] = {-10, 15, -10, 25, 10, 25, 10, 15};
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(v[i], expected[i], kEps) << i;
  }
  // No skin yet: the hat slot's setup attachment lives only in the named skins.
  EXPECT_EQ(skeleton.findSlot("hat")->attachment, nullptr);
  eng::Rect bounds = skeleton.getBounds();
  EXPECT_NEAR(bounds.getMinX(), -10.0f, kEps);
  // The body ends at y 25, so the 29 comes from another slot. The hat slot, still empty, adds
  // nothing until the red skin fills it and raises the top to 35.
  EXPECT_NEAR(bounds.getMaxY(), 29.0f, kEps);
  ASSERT_TRUE(skeleton.setSkin("red"));
  EXPECT_NEAR(skeleton.getBounds().getMaxY(), 35.0f, kEps);
}

TEST(Skeleton, SkinsAndAttachments) {
  auto data = loadHero();
  ASSERT_TRUE(data);
  eng::Skeleton skeleton(data);
  // Held through the skin changes below, which swap the attachment inside the slot and must leave
  // the slot itself in place.
  auto* hat = skeleton.findSlot("hat");
  EXPECT_TRUE(hat->data->additive);
  ASSERT_TRUE(skeleton.setSkin("red"));
  ASSERT_NE(hat->attachment, nullptr);
  EXPECT_EQ(hat->attachment->path, "hat_red");
  ASSERT_TRUE(skeleton.setSkin("blue"));
  ASSERT_NE(hat->attachment, nullptr);
  EXPECT_EQ(hat->attachment->path, "hat_blue");
  // The first corner takes the region's right edge, 40 of 64, and not its left, because the
  // picture is packed turned. The offsets are minus half of the 10 x 8 picture.
  EXPECT_FLOAT_EQ(hat->attachment->uvs[0], 40.0f / 64.0f);
  EXPECT_FLOAT_EQ(hat->attachment->offsets[0], -5.0f);
  EXPECT_FLOAT_EQ(hat->attachment->offsets[1], -4.0f);
  // An unknown skin is refused and the current one stays in force.
  EXPECT_FALSE(skeleton.setSkin("green"));
  EXPECT_EQ(skeleton.getSkin()->name, "blue");

  EXPECT_TRUE(skeleton.setAttachment("face main", "face_sad"));
  EXPECT_EQ(skeleton.findSlot("face main")->attachment->name, "face_sad");
  EXPECT_TRUE(skeleton.setAttachment("hat", ""));
  EXPECT_EQ(hat->attachment, nullptr);
  // Two ways to fail: the hat slot has no attachment called crown, and no slot is called tail.
  EXPECT_FALSE(skeleton.setAttachment("hat", "crown"));
  EXPECT_FALSE(skeleton.setAttachment("tail", "face"));
  // The setup attachment is looked up through the current skin, so the hat comes back as the blue
  // one, not empty as it was before a skin was set.
  skeleton.setSlotsToSetupPose();
  EXPECT_EQ(skeleton.findSlot("face main")->attachment->name, "face");
  EXPECT_EQ(hat->attachment->path, "hat_blue");
  EXPECT_FLOAT_EQ(skeleton.findSlot("face main")->color.g, 128.0f / 255.0f);
}

TEST(SkeletonJson, MalformedDocumentsGiveAnError) {
  std::string error;
  auto atlas = eng::SpineAtlas::parse(readData("hero.atlas"), error);
  ASSERT_TRUE(atlas);
  // After text that is not JSON and a root that is not an object come names that lead nowhere
  // (parent, bone, event) and values of the wrong kind (x, rotate, color).
  const char* cases[] = {
      "{not json",
      "[1, 2]",
      R"({"bones": [{"name": "a", "parent": "nobody"}]})",
      R"({"bones": [{"name": "a", "x": "far"}]})",
      R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
      R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": 3}}}}})",
      R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"name": "nope"}]}}})",
      R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "zz"}]})",
  };
  for (const char* json : cases) {
    std::string warnings;
    // The string is shared by the cases, so it is emptied first: text found after the read was
    // written by that read.
    error.clear();
    EXPECT_FALSE(eng::SkeletonJson::read(json, *atlas, 1.0f, error, warnings)) << json;
    EXPECT_FALSE(error.empty()) << json;
  }
  // Refused with what is wrong in the message, not read into something else.
  struct Named {
    const char* json;
    const char* error;
  } named[] = {
      {R"({"skeleton": {"spine": "4.1.17"}, "bones": [{"name": "a"}]})", "Spine 4.1.17 export"},
      {R"({"skeleton": {"spine": "4.0.64"}})", "only 3.x exports are read"},
      {R"({"bones": [{"name": "a"}], "events": {"hit": {"int": 1e20}}})", "\"int\" is beyond"},
      {R"({"bones": [{"name": "a"}], "events": {"hit": {}},
           "animations": {"x": {"events": [{"name": "hit", "int": -3e9}]}}})",
       "\"int\" is beyond"},
  };
  // The 4.0.64 header comes without bones, yet the message is about the version. 1e20 and -3e9 lie
  // outside an int's range of -2147483648 to 2147483647; one stands in an event's definition and
  // the other in an animation key, so the range is checked in both places.
  for (const Named& c : named) {
    std::string warnings;
    error.clear();
    EXPECT_FALSE(eng::SkeletonJson::read(c.json, *atlas, 1.0f, error, warnings)) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// An animation lasts until its last key, whichever timeline holds it, played here or not.
TEST(SkeletonJson, DurationCountsEveryTimelineInTheFile) {
  std::string error;
  auto atlas = eng::SpineAtlas::parse(readData("hero.atlas"), error);
  ASSERT_TRUE(atlas);
  // Ends with three braces open, for x, animations and the document, which are closed once a
  // timeline is added. Its rotate key at 0.5 counts towards the duration too: a drawOrder ending
  // at 0.25 still gives 0.5.
  const std::string head = R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "a"}],
      "slots": [{"name": "s", "bone": "a"}], "animations": {"x": {
      "bones": {"a": {"rotate": [{"time": 0.5, "angle": 3}]}}, )";
  struct Case {
    // The face attachment and the chain constraint named in these timelines are defined nowhere in
    // the document, yet the times of their keys count.
    const char* timeline;
    float duration;
  } cases[] = {
      {R"("deform": {"default": {"s": {"face": [{"time": 0}, {"time": 1.25}]}}})", 1.25f},
      {R"("drawOrder": [{"time": 0.75}, {"time": 2, "offsets": []}])", 2.0f},
      {R"("ik": {"chain": [{"time": 1.5, "mix": 0}]})", 1.5f},
      {R"("bones": {"a": {"shear": [{"time": 3}]}})", 3.0f},
      {R"("slots": {"s": {"twoColor": [{"time": 1}]}})", 1.0f},
      {R"("drawOrder": [{"time": 0.25}])", 0.5f},
  };
  for (const Case& c : cases) {
    std::string json = head + c.timeline + "}}}";
    // The shear case replaces the rotate timeline above: JSON keeps a repeated key's last.
    std::string warnings;
    auto data = eng::SkeletonJson::read(json, *atlas, 1.0f, error, warnings);
    ASSERT_TRUE(data) << error << "\n" << json;
    ASSERT_EQ(data->animations.size(), 1u);
    EXPECT_FLOAT_EQ(data->animations[0].duration, c.duration) << c.timeline;
  }
}

// Every truncation of a good skeleton and atlas is refused or read, never a crash.
TEST(SkeletonJson, TruncatedFilesNeverCrash) {
  std::string json = readData("hero.json");
  std::string atlasText = readData("hero.atlas");
  std::string error;
  auto atlas = eng::SpineAtlas::parse(atlasText, error);
  ASSERT_TRUE(atlas);
  // n stays below the full size, so each text is a cut one and must be refused. Steps of 7 sample
  // the cuts to keep the number of reads down.
  for (std::size_t n = 0; n < json.size(); n += 7) {
    std::string warnings;
    auto data = eng::SkeletonJson::read(json.substr(0, n), *atlas, 1.0f, error, warnings);
    EXPECT_FALSE(data) << n;
  }
  for (std::size_t n = 0; n < atlasText.size(); n += 3) {
    auto partial = eng::SpineAtlas::parse(atlasText.substr(0, n), error);
    // A cut atlas may still parse, with fewer regions. The whole skeleton must then load without
    // the lost pictures, and changing skin, posing and measuring must cope with slots that have no
    // attachment.
    if (partial) {
      std::string warnings;
      auto data = eng::SkeletonJson::read(json, *partial, 1.0f, error, warnings);
      ASSERT_TRUE(data) << n;
      eng::Skeleton skeleton(data);
      skeleton.setSkin("blue");
      skeleton.updateWorldTransform();
      skeleton.getBounds();
    }
  }
}

TEST(SkeletonJson, OlderSkinLayoutScaleAndMissingRegions) {
  std::string error;
  auto atlas = eng::SpineAtlas::parse(readData("hero.atlas"), error);
  ASSERT_TRUE(atlas);
  std::string warnings;
  // Skins are an object keyed by name here, not an array of skins, and the document has no version
  // header. The scale of 0.5 applies to lengths: x 4 becomes 2 and length 3 becomes 1.5.
  auto data = eng::SkeletonJson::read(
      R"({"bones": [{"name": "root", "x": 4, "length": 3}],
          "slots": [{"name": "s", "bone": "root", "attachment": "face"}],
          "skins": {"default": {"s": {"face": {"width": 8, "height": 8},
                                      "ghost": {"width": 8, "height": 8}}}}})",
      *atlas, 0.5f, error, warnings);
  ASSERT_TRUE(data) << error;
  EXPECT_FLOAT_EQ(data->bones[0].x, 2.0f);
  EXPECT_FLOAT_EQ(data->bones[0].length, 1.5f);
  ASSERT_NE(data->getDefaultSkin(), nullptr);
  // The 0 is the index of slot s, the one slot in the document.
  EXPECT_NE(data->getDefaultSkin()->find(0, "face"), nullptr);
  // The atlas has no region called ghost, so that attachment is left out of the skin and its name
  // goes to warnings.
  EXPECT_EQ(data->getDefaultSkin()->find(0, "ghost"), nullptr);
  EXPECT_EQ(warnings, "ghost");
}

} // namespace
