// The built asset root is readable by the engine's own readers: sheets, fonts,
// skeletons, armature exports and the physics body file are well formed, and what
// they point at lies inside the pictures they point at.
#include "2d/BMFontConfiguration.h"
#include "2d/PlistValue.h"
#include "2d/PropertyList.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "armature/ArmatureData.h"
#include "armature/ArmatureDataManager.h"
#include "armature/ArmatureJson.h"
#include "assets/AssetRoot.h"
#include "assets/AuditFixture.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "spine/SkeletonAnimation.h"
#include "spine/SpineAtlas.h"

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "physics/PhysicsBody.h"
#include "views/level/MyBodyParser.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace ozz {
namespace {

using Kind = AssetRequest::Kind;

// Whether a w x h rectangle at (x, y) fits in a picture of the given size.
bool fits(float x, float y, float w, float h, int width, int height) {
  // Touching the border is allowed: a 10 x 10 rectangle at (54, 0) fits a 64 x 64 picture because
  // 54 + 10 = 64, while at (55, 0) it does not. An empty rectangle fails too, so a frame, glyph or
  // region without area is reported as lying outside.
  return x >= 0.0f && y >= 0.0f && w > 0.0f && h > 0.0f && x + w <= static_cast<float>(width) &&
         y + h <= static_cast<float>(height);
}

// The slash stays on the result so that a file name can be appended directly: "a/b.atlas" gives
// "a/", and a name without a folder gives an empty string.
std::string folderOf(const std::string& name) {
  std::size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

class AssetFormatTest : public AuditFixture {
protected:
  void SetUp() override {
    // A skip inside the base SetUp() only returns from that function, so it has to be asked for
    // again here before anything reads the asset root.
    AuditFixture::SetUp();
    if (IsSkipped()) {
      return;
    }
    _root.emplace(builtRoot());
  }
  // googletest calls this even when SetUp() skipped the test. The caches are shared by the whole
  // process, so whatever stayed in them could answer for a file that the next test should load
  // itself.
  void TearDown() override {
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::SkeletonAnimation::purgeCache();
    eng::ArmatureDataManager::destroyInstance();
    eng::BMFontConfiguration::clearCache();
    AuditFixture::TearDown();
  }

  // Optional because constructing an AssetRoot already walks and indexes the disk. It stays empty
  // in a skipped test, whose body never runs.
  std::optional<AssetRoot> _root;
};

TEST_F(AssetFormatTest, EverySheetLoadsAndItsFramesLieInsideItsTexture) {
  eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
  std::vector<std::string> sheets = _root->filesEndingWith(".plist");
  ASSERT_FALSE(sheets.empty());
  for (const std::string& sheet : sheets) {
    // The same picture may sit on several sheets, so frames left from the previous sheet could
    // answer by name and hide one that this sheet failed to register.
    cache->removeSpriteFrames();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet)) << sheet;
    eng::PlistValue root;
    std::string error;
    // The cache is asked for frames by name, so the sheet is parsed a second time here to learn
    // which names it should have registered.
    ASSERT_TRUE(eng::PropertyList::parse(eng::FileUtils::getInstance()->getStringFromFile(sheet),
                                         root, error))
        << sheet << ": " << error;
    const eng::PlistValue& frames = root["frames"];
    EXPECT_FALSE(frames.dict.empty()) << sheet << " has no frames";
    for (const auto& [name, entry] : frames.dict) {
      eng::SpriteFrame* frame = cache->getSpriteFrameByName(name);
      ASSERT_NE(frame, nullptr) << sheet << " frame " << name;
      const eng::Texture2D* texture = frame->getTexture();
      ASSERT_NE(texture, nullptr) << sheet << " frame " << name;
      const eng::Rect& rect = frame->getRect();
      // The rectangle keeps the upright size, while a rotated frame lies on its side in the
      // texture. A 40 x 10 frame that is rotated therefore covers 10 x 40 pixels there, and that
      // area is the one to check.
      float w = frame->isRotated() ? rect.size.height : rect.size.width;
      float h = frame->isRotated() ? rect.size.width : rect.size.height;
      EXPECT_TRUE(fits(rect.origin.x, rect.origin.y, w, h, texture->getPixelsWide(),
                       texture->getPixelsHigh()))
          << sheet << " frame " << name << " at (" << rect.origin.x << ", " << rect.origin.y << ") "
          << w << " x " << h << " is outside its " << texture->getPixelsWide() << " x "
          << texture->getPixelsHigh() << " texture";
    }
  }
  // The message is evaluated only when the expectation fails, so front() is reached only with at
  // least one line in the log.
  EXPECT_TRUE(log().empty()) << log().front();
}

TEST_F(AssetFormatTest, EveryBitmapFontLoadsWithItsPagesAndTheCharactersOfAmounts) {
  std::vector<std::string> fonts = _root->filesEndingWith(".fnt");
  ASSERT_FALSE(fonts.empty());
  for (const std::string& font : fonts) {
    eng::BMFontConfiguration* config = eng::BMFontConfiguration::getForFile(font);
    ASSERT_NE(config, nullptr) << font;
    ASSERT_FALSE(config->getPages().empty()) << font;
    // Keyed by page id and not by position, because glyphs name their page by id.
    std::map<int, eng::Texture2D*> pages;
    for (const auto& [id, page] : config->getPages()) {
      // The page name is passed on as it stands, unlike the atlas pages of the skeleton test,
      // which need the folder of their atlas put in front.
      pages[id] = eng::TextureCache::getInstance()->addImage(page);
      ASSERT_NE(pages[id], nullptr) << font << " page " << page;
    }
    // Fonts show gold, gems and prices: signed and decimal amounts.
    for (char c : std::string("0123456789+-.")) {
      const eng::BMFontConfiguration::Glyph* glyph = config->getGlyph(c);
      ASSERT_NE(glyph, nullptr) << font << " has no '" << c << "'";
      // This has to come before the lookup below: operator[] on an unknown id would insert a null
      // page, which is then dereferenced.
      ASSERT_EQ(pages.count(glyph->page), 1u) << font << " '" << c << "' on a missing page";
      const eng::Texture2D* page = pages[glyph->page];
      EXPECT_TRUE(fits(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                       static_cast<float>(glyph->width), static_cast<float>(glyph->height),
                       page->getPixelsWide(), page->getPixelsHigh()))
          << font << " '" << c << "' lies outside its page";
    }
  }
}

// Every skeleton the game loads, with every animation it plays on it, works in the
// runtime; its atlas regions lie on its pages.
TEST_F(AssetFormatTest, EverySkeletonLoadsInTheRuntimeWithItsRegionsOnItsPages) {
  // Counted so that the test cannot pass on a catalogue that holds no skeleton request at all.
  int skeletons = 0;
  for (const AssetRequest* request : catalogue().requests()) {
    if (request->kind == Kind::Skeleton) {
      ++skeletons;
      std::string error;
      // Atlas regions that the skeleton needs but does not find also end here, as a null result
      // with their names in the error.
      auto data = _root->skeleton(request->skeleton, request->atlas, error);
      ASSERT_NE(data, nullptr) << request->describe() << ": " << error;
      // The skeleton data carries the names of the page images but is not used here for the
      // regions, so the atlas is parsed again to reach both.
      std::shared_ptr<eng::SpineAtlas> atlas = eng::SpineAtlas::parse(
          eng::FileUtils::getInstance()->getStringFromFile(request->atlas), error);
      ASSERT_NE(atlas, nullptr) << request->atlas << ": " << error;
      std::vector<const eng::Texture2D*> pages;
      for (const eng::SpineAtlas::Page& page : atlas->getPages()) {
        const eng::Texture2D* image =
            eng::TextureCache::getInstance()->addImage(folderOf(request->atlas) + page.name);
        ASSERT_NE(image, nullptr) << request->atlas << " page " << page.name;
        // The size is compared only where the atlas has a positive width for the page.
        if (page.width > 0) {
          EXPECT_EQ(image->getPixelsWide(), page.width) << request->atlas << " " << page.name;
          EXPECT_EQ(image->getPixelsHigh(), page.height) << request->atlas << " " << page.name;
        }
        // Pages are kept in atlas order, since a region refers to its page by index into that
        // order.
        pages.push_back(image);
      }
      for (const eng::SpineAtlas::Region& region : atlas->getRegions()) {
        // After the cast a negative index becomes a huge number, so this one comparison rejects
        // both ends before pages is indexed below.
        ASSERT_LT(static_cast<std::size_t>(region.page), pages.size()) << region.name;
        // A region turned by 90 degrees has its sides swapped on the page: one of 30 x 80 covers
        // 80 x 30 pixels. Any other angle is measured upright.
        bool turned = region.degrees == 90;
        EXPECT_TRUE(fits(static_cast<float>(region.x), static_cast<float>(region.y),
                         static_cast<float>(turned ? region.height : region.width),
                         static_cast<float>(turned ? region.width : region.height),
                         pages[region.page]->getPixelsWide(), pages[region.page]->getPixelsHigh()))
            << request->atlas << " region " << region.name << " lies outside its page";
      }
    }
    if (request->kind == Kind::SpineAnimation) {
      // Each animation gets a new node, so nothing played before it can influence the result.
      eng::RefPtr<eng::SkeletonAnimation> node =
          eng::SkeletonAnimation::create(request->skeleton, request->atlas);
      ASSERT_FALSE(node->isEmpty()) << request->describe();
      EXPECT_NE(node->setAnimation(0, request->name, true), nullptr) << request->describe();
      // Advances the looping animation by a quarter of a second so that it is really applied.
      // Nothing is asserted about the pose, but a line logged on the way fails the log check at
      // the end.
      node->update(0.25f);
    }
  }
  EXPECT_GT(skeletons, 0);
  EXPECT_TRUE(log().empty()) << log().front();
}

// Every export loads, its sheets load, and every picture its bones show is a frame of
// them; every key frame shows a picture the bone has.
TEST_F(AssetFormatTest, EveryArmatureExportLoadsWithThePicturesItsBonesShow) {
  eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
  std::vector<std::string> exports = _root->filesEndingWith(".ExportJson");
  ASSERT_FALSE(exports.empty());
  for (const std::string& file : exports) {
    // The export is loaded twice: through the manager, to see that registering it works, and then
    // directly through the reader, to get at the bones and movements checked below.
    ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(file)) << file;
    std::string error;
    auto armatures = eng::ArmatureJson::read(eng::FileUtils::getInstance()->getStringFromFile(file),
                                             folderOf(file), error);
    ASSERT_FALSE(armatures.empty()) << file << ": " << error;
    for (const auto& armature : armatures) {
      std::string where = file + " armature " + armature->name;
      EXPECT_FALSE(armature->movements.empty()) << where;
      ASSERT_FALSE(armature->sheetFiles.empty()) << where;
      // The sheets have to be registered before the bones are visited, because the displays are
      // looked up in the frame cache.
      for (const std::string& sheet : armature->sheetFiles) {
        EXPECT_TRUE(cache->addSpriteFramesWithFile(sheet)) << where << " sheet " << sheet;
      }
      for (const eng::ArmatureData::BoneData& bone : armature->bones) {
        for (const eng::ArmatureData::DisplayData& display : bone.displays) {
          // Only displays of type 0 are looked up as sprite frames; other types pass without a
          // check.
          if (display.type == 0) {
            EXPECT_NE(cache->getSpriteFrameByName(display.name), nullptr)
                << where << " bone " << bone.name << " shows \"" << display.name
                << "\", which its sheets lack";
          }
        }
      }
      for (const eng::ArmatureData::MovementData& movement : armature->movements) {
        EXPECT_GT(movement.duration, 0) << where << " movement " << movement.name;
        for (const eng::ArmatureData::MovementBoneData& track : movement.bones) {
          // A fatal check, because the index is used on the bones in the next statement.
          ASSERT_LT(static_cast<std::size_t>(track.bone), armature->bones.size()) << where;
          const auto& displays = armature->bones[track.bone].displays;
          for (const eng::ArmatureData::FrameData& frame : track.frames) {
            // With three displays the indexes -1 to 2 pass and 3 fails. The size is cast to int
            // because -1 compared with an unsigned size would turn into a huge number and be
            // rejected.
            EXPECT_TRUE(frame.displayIndex >= -1 &&
                        frame.displayIndex < static_cast<int>(displays.size()))
                << where << " movement " << movement.name << " bone "
                << armature->bones[track.bone].name << " shows display " << frame.displayIndex
                << " of " << displays.size();
          }
        }
      }
    }
  }
}

// The body file holds, for every key the items and tools ask for, convex polygons a
// physics body can be built from (at most eight vertices, as the physics engine takes).
TEST_F(AssetFormatTest, TheBodyFileHoldsAConvexBodyForEveryKey) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value,
  // which the next check catches.
  nlohmann::json document = nlohmann::json::parse(
      eng::FileUtils::getInstance()->getStringFromFile("tmp_dig_tool.json"), nullptr, false);
  ASSERT_FALSE(document.is_discarded());
  ASSERT_TRUE(document.is_object() && document.contains("rigidBodies") &&
              document["rigidBodies"].is_array());
  // Serves twice: to notice a repeated name while reading, and to look up the requested keys at
  // the end.
  std::set<std::string> names;
  for (const nlohmann::json& body : document["rigidBodies"]) {
    ASSERT_TRUE(body.is_object() && body.contains("name") && body["name"].is_string()) << body;
    std::string name = body["name"].get<std::string>();
    EXPECT_TRUE(names.insert(name).second) << name << " appears twice";
    ASSERT_TRUE(body.contains("polygons") && body["polygons"].is_array()) << name;
    EXPECT_FALSE(body["polygons"].empty()) << name << " has no polygon";
    for (const nlohmann::json& polygon : body["polygons"]) {
      ASSERT_TRUE(polygon.is_array()) << name;
      // Fatal, since the corner test below needs at least a triangle; too many vertices are merely
      // reported and the polygon is still examined.
      ASSERT_GE(polygon.size(), 3u) << name;
      EXPECT_LE(polygon.size(), 8u) << name;
      std::vector<std::pair<double, double>> points;
      for (const nlohmann::json& vertex : polygon) {
        ASSERT_TRUE(vertex.is_object() && vertex.contains("x") && vertex["x"].is_number() &&
                    vertex.contains("y") && vertex["y"].is_number())
            << name << ": " << vertex;
        points.emplace_back(vertex["x"].get<double>(), vertex["y"].get<double>());
        EXPECT_TRUE(std::isfinite(points.back().first) && std::isfinite(points.back().second))
            << name;
      }
      // Adds 1 for each left turn, takes 1 off for each right turn and ignores straight corners. A
      // unit square gives 4 or -4 depending on its winding, which matches its four points. A
      // dented quadrilateral gives 3 - 1 = 2, and a square with an extra point halfway along a
      // side gives 4 out of 5, so both fail.
      int turns = 0;
      for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& [ax, ay] = points[i];
        // The remainder closes the outline: with four points, the corner started at i = 3 uses
        // points 3, 0 and 1.
        const auto& [bx, by] = points[(i + 1) % points.size()];
        const auto& [cx, cy] = points[(i + 2) % points.size()];
        double cross = (bx - ax) * (cy - by) - (by - ay) * (cx - bx);
        turns += cross > 0.0 ? 1 : (cross < 0.0 ? -1 : 0);
      }
      EXPECT_EQ(std::abs(turns), static_cast<int>(points.size()))
          << name << " has a polygon that is not strictly convex";
    }
  }
  // Runs after the whole file is read, so the order of bodies in it does not matter. Unlike a
  // fatal check, this reports each absent key in one run.
  for (const AssetRequest* request : catalogue().requests()) {
    if (request->kind == Kind::Body) {
      EXPECT_EQ(names.count(request->name), 1u) << request->describe();
    }
  }
}

// The views build every body through the game's own reader of the body file.
TEST_F(AssetFormatTest, TheBodyParserBuildsABodyForEveryKey) {
  MyBodyParser* parser = MyBodyParser::getInstance();
  // Parsing has to succeed first, because the calls below pass only a key and no file name.
  ASSERT_TRUE(parser->parseJsonFile("tmp_dig_tool.json"));
  // One node with a plain size and a centred anchor stands in for the views; it is reused for each
  // key.
  eng::RefPtr<eng::Node> node = eng::Node::create();
  node->setContentSize(eng::Size(100.0f, 60.0f));
  node->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  const eng::PhysicsMaterial material{1.0f, 0.0f, 0.0f};
  for (const AssetRequest* request : catalogue().requests()) {
    if (request->kind == Kind::Body) {
      eng::RefPtr<eng::PhysicsBody> body =
          parser->bodyFormJson(node.get(), request->name, material);
      // Fatal because the shapes are read through this pointer next, so the test stops at the
      // first key without a body.
      ASSERT_NE(body.get(), nullptr) << request->describe();
      EXPECT_FALSE(body->getShapes().empty()) << request->describe();
    }
  }
}

} // namespace
} // namespace ozz
