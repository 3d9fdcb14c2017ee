/*
 * Checks sprites together with the two caches behind them: sheet files are parsed into named
 * frames, frames refer to atlas textures, and sprites show frames or whole picture files. The
 * tests write their pictures and sheets to the fixture's directory first, load them by name, and
 * then look at sizes, log lines, cache contents or drawn pixels. Both caches are shared
 * singletons, so what a test finds in them depends on what still holds a frame or texture. Tests
 * about dropping things therefore release sprites, clear the autorelease pool, trim frames and
 * then trim textures, in that order.
 */
#include "2d/Sprite.h"
#include "2d/EngineFixture.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "platform/NameVariant.h"
#include "renderer/TextureCache.h"

#include <gtest/gtest.h>

namespace {

using eng::Sprite;
using enginetest::EngineFixture;

class SpriteTest : public EngineFixture {
protected:
  // A 64 x 32 atlas: left half red, right half green.
  void writeAtlas(const std::string& name) {
    // RGBA32 stores red, green, blue and alpha in that byte order on either endianness. At 4 bytes
    // a pixel the atlas takes 64 * 32 * 4 = 8192 bytes, the unit in which the texture byte checks
    // count.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 32, 32};
    SDL_Rect right{32, 0, 32, 32};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, (dir + "/" + name).c_str());
    SDL_FreeSurface(s);
  }

  // Builds a property list around ready-made fragments: `frames` goes into the frames dictionary
  // and `moreMetadata` to the end of the metadata one. Nothing is escaped, so the arguments must
  // already be valid XML. An empty `texture` leaves the textureFileName key out.
  std::string sheet(int format, const std::string& frames, const std::string& texture,
                    const std::string& moreMetadata = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC "
           "\"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>" +
           std::to_string(format) + "</integer>" +
           (texture.empty() ? "" : "<key>textureFileName</key><string>" + texture + "</string>") +
           moreMetadata + "</dict></dict></plist>";
  }
};

TEST_F(SpriteTest, PictureFileGivesContentSizeAndMissingOneAnEmptySprite) {
  writePicture("box.png", 30, 20, {255, 255, 255, 255});
  Sprite* sprite = Sprite::create("box.png");
  EXPECT_EQ(sprite->getContentSize(), eng::Size(30, 20));
  EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
  // The texture cache hands back the texture the sprite already uses, so one file is not held
  // twice.
  EXPECT_EQ(eng::TextureCache::getInstance()->addImage("box.png"), sprite->getTexture());

  Sprite* missing = Sprite::create("nothing.png");
  // A missing picture yields a sprite without texture or size, not a null pointer, so callers can
  // go on setting properties on it.
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getTexture(), nullptr);
  EXPECT_EQ(missing->getContentSize(), eng::Size(0, 0));
  // The second request for the same missing name must not log again; the count below covers both
  // calls.
  Sprite::create("nothing.png");
  EXPECT_EQ(std::count_if(
                logLines.begin(), logLines.end(),
                [](const std::string& l) { return l.find("nothing.png") != std::string::npos; }),
            1)
      << "one clear line per missing picture";
  Sprite* noFrame = Sprite::createWithSpriteFrameName("ghost.png");
  ASSERT_NE(noFrame, nullptr);
  EXPECT_TRUE(logged("frame \"ghost.png\" not found"));
}

TEST_F(SpriteTest, SheetFramesOfEveryFormatKeepRectOffsetRotationAndSize) {
  writeAtlas("atlas.png");
  // One row per sheet layout. Format 0 spells out numbers under separate keys, format 2 packs them
  // into brace strings, and format 3 uses other key names and adds aliases. The expected rect is
  // the one written in the sheet: the rotated row keeps 20 x 10 and does not swap its sides.
  struct Case {
    int format;
    std::string frame;
    eng::Rect rect;
    bool rotated;
    eng::Vec2 offset;
    eng::Size original;
  } cases[] = {
      {0,
       "<key>a.png</key><dict><key>x</key><integer>2</integer><key>y</key><integer>3</integer>"
       "<key>width</key><integer>10</integer><key>height</key><integer>12</integer>"
       "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
       "<key>originalWidth</key><integer>14</integer><key>originalHeight</key><integer>16</integer>"
       "</dict>",
       {2, 3, 10, 12},
       false,
       {1, -1},
       {14, 16}},
      {2,
       "<key>a.png</key><dict><key>frame</key><string>{{4,5},{20,10}}</string>"
       "<key>offset</key><string>{2,-3}</string><key>rotated</key><true/>"
       "<key>sourceSize</key><string>{24,16}</string></dict>",
       {4, 5, 20, 10},
       true,
       {2, -3},
       {24, 16}},
      {3,
       "<key>a.png</key><dict><key>aliases</key><array><string>b.png</string></array>"
       "<key>spriteOffset</key><string>{0,1}</string><key>spriteSize</key><string>{8,9}</string>"
       "<key>spriteSourceSize</key><string>{10,11}</string>"
       "<key>textureRect</key><string>{{6,7},{8,9}}</string>"
       "<key>textureRotated</key><false/></dict>",
       {6, 7, 8, 9},
       false,
       {0, 1},
       {10, 11}},
  };
  auto* cache = eng::SpriteFrameCache::getInstance();
  for (const Case& c : cases) {
    // The rows share the key a.png, so the previous row's frame has to go or a failed load could
    // pass with old data.
    cache->removeSpriteFrames();
    std::string name = "sheet" + std::to_string(c.format) + ".plist";
    writeText(name, sheet(c.format, c.frame, "atlas.png"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile(name)) << c.format;
    eng::SpriteFrame* frame = cache->getSpriteFrameByName("a.png");
    ASSERT_NE(frame, nullptr) << c.format;
    EXPECT_EQ(frame->getRect(), c.rect) << c.format;
    EXPECT_EQ(frame->isRotated(), c.rotated) << c.format;
    EXPECT_EQ(frame->getOffset(), c.offset) << c.format;
    EXPECT_EQ(frame->getOriginalSize(), c.original) << c.format;
    // The content size comes from the original size, not the trimmed rect: 14 x 16 for the format
    // 0 row, whose rect is 10 x 12.
    Sprite* sprite = Sprite::createWithSpriteFrameName("a.png");
    EXPECT_EQ(sprite->getContentSize(), c.original)
        << "a sprite is as large as the untrimmed picture";
  }
  // Works because the format 3 row is the last one, so its sheet is still in the cache after the
  // loop.
  EXPECT_NE(cache->getSpriteFrameByName("b.png"), nullptr) << "format 3 aliases";
}

TEST_F(SpriteTest, BadSheetsLogAndLoadNothing) {
  auto* cache = eng::SpriteFrameCache::getInstance();
  // Three different failures: a file that does not exist, XML cut off inside a dictionary, and a
  // well-formed sheet whose atlas picture is absent. The log text tells them apart.
  writeText("broken.plist", "<plist><dict><key>frames</key>");
  writeText("noatlas.plist", sheet(2, "", "missing_atlas.png"));
  EXPECT_FALSE(cache->addSpriteFramesWithFile("absent.plist"));
  EXPECT_FALSE(cache->addSpriteFramesWithFile("broken.plist"));
  EXPECT_FALSE(cache->addSpriteFramesWithFile("noatlas.plist"));
  EXPECT_TRUE(logged("cannot read sheet \"absent.plist\""));
  EXPECT_TRUE(logged("malformed sheet \"broken.plist\""));
  EXPECT_TRUE(logged("no atlas \"missing_atlas.png\""));
  EXPECT_EQ(cache->getSpriteFrameCount(), 0u);

  // A format no int holds, or one between the known ones, is refused as it stands.
  writeAtlas("atlas.png");
  const std::string frame =
      "<key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>";
  // The second text is how the number appears in the log: 1e20 is printed as 1e+20. The four texts
  // differ, so a line logged for an earlier row cannot satisfy a later one.
  for (auto [format, printed] : {std::pair{"1e20", "1e+20"}, std::pair{"-1e20", "-1e+20"},
                                 std::pair{"2.5", "2.5"}, std::pair{"4", "4"}}) {
    std::string text = sheet(2, frame, "atlas.png");
    // sheet() takes an int and cannot express 2.5 or 1e20, so the number is swapped in the
    // finished text. The searched element is 9 + 1 + 10 = 20 characters long, and its first match
    // is the format because the frame contains no integer element.
    text.replace(text.find("<integer>2</integer>"), 20, std::string("<real>") + format + "</real>");
    writeText("odd.plist", text);
    EXPECT_FALSE(cache->addSpriteFramesWithFile("odd.plist")) << format;
    EXPECT_TRUE(logged(std::string("unsupported format ") + printed)) << format;
  }
  EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteTest, UnusedFramesAndTexturesAreDroppedWhatNodesUseStays) {
  writeAtlas("used.png");
  writeAtlas("unused.png");
  writePicture("loose.png", 4, 4, {0, 0, 255, 255});
  auto* frames = eng::SpriteFrameCache::getInstance();
  auto* textures = eng::TextureCache::getInstance();
  // One atlas with two frames, of which a sprite will use just u1.png; that leaves the sheet
  // partly in use.
  writeText("used.plist", sheet(2,
                                "<key>u1.png</key><dict><key>frame</key><string>{{0,0},{32,32}}"
                                "</string></dict><key>u2.png</key><dict><key>frame</key>"
                                "<string>{{32,0},{32,32}}</string></dict>",
                                "used.png"));
  writeText("unused.plist", sheet(2,
                                  "<key>x.png</key><dict><key>frame</key><string>{{0,0},{8,8}}"
                                  "</string></dict>",
                                  "unused.png"));
  ASSERT_TRUE(frames->addSpriteFramesWithFile("used.plist"));
  ASSERT_TRUE(frames->addSpriteFramesWithFile("unused.plist"));
  eng::RefPtr<Sprite> user(Sprite::createWithSpriteFrameName("u1.png"));
  eng::RefPtr<Sprite> loose(Sprite::create("loose.png"));
  textures->addImage("other.png");
  // Creation references left in the pool would count as users. After this the two RefPtrs are what
  // keeps the sprites alive.
  eng::AutoreleasePool::getInstance()->clear();

  // Frames are trimmed before textures, because a frame refers to its atlas: unused.png becomes
  // free once x.png is gone.
  frames->removeUnusedSpriteFrames();
  textures->removeUnusedTextures();
  EXPECT_NE(frames->getSpriteFrameByName("u1.png"), nullptr);
  EXPECT_EQ(frames->getSpriteFrameByName("u2.png"), nullptr);
  EXPECT_EQ(frames->getSpriteFrameByName("x.png"), nullptr);
  EXPECT_NE(textures->getTextureForKey("used.png"), nullptr);
  EXPECT_NE(textures->getTextureForKey("loose.png"), nullptr);
  EXPECT_EQ(textures->getTextureForKey("unused.png"), nullptr);
  // Losing u2.png is enough for the sheet to stop counting as loaded. Otherwise the next add could
  // skip the file and u2.png would stay missing.
  EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("used.plist"));
  ASSERT_TRUE(frames->addSpriteFramesWithFile("used.plist"));
  EXPECT_NE(frames->getSpriteFrameByName("u2.png"), nullptr) << "a partly dropped sheet reloads";
  eng::AutoreleasePool::getInstance()->clear();

  // With both sprites gone nothing outside the caches holds a frame or texture, so the same two
  // calls now empty them.
  user.reset();
  loose.reset();
  frames->removeUnusedSpriteFrames();
  textures->removeUnusedTextures();
  EXPECT_EQ(frames->getSpriteFrameCount(), 0u);
  EXPECT_EQ(textures->getTextureCount(), 0u);
}

// A sheet's companions come and stay with it; one that decodes on first use holds no
// pixels until a sprite shows one of its frames, and then draws them as any sheet.
TEST_F(SpriteTest, CompanionSheetsComeWithTheirSheetAndDecodeWhenFirstShown) {
  writeAtlas("main.png");
  writeAtlas("later.png");
  auto* frames = eng::SpriteFrameCache::getInstance();
  auto* textures = eng::TextureCache::getInstance();
  // Describes a 32 x 32 cell starting at the given x: 0 picks the red half of the atlas, 32 the
  // green half.
  auto frame = [](const std::string& name, int x) {
    return "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
           ",0},{32,32}}</string></dict>";
  };
  writeText("main.plist",
            sheet(2, frame("red.png", 0), "main.png",
                  "<key>companions</key><array><string>later.plist</string></array>"));
  writeText("later.plist",
            sheet(2, frame("green.png", 32), "later.png", "<key>decodeOnFirstUse</key><true/>"));
  const std::size_t atlasBytes = 64 * 32 * 4;

  // Just the main sheet is named here; green.png can be found because loading follows the
  // companions list.
  ASSERT_TRUE(frames->addSpriteFramesWithFile("main.plist"));
  ASSERT_NE(frames->getSpriteFrameByName("green.png"), nullptr);
  EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("later.plist"));
  // One atlas of 8192 bytes is counted, although frames from two sheets are available.
  EXPECT_EQ(textures->getTextureBytes(), atlasBytes) << "the companion's atlas is not read yet";

  eng::Scene* scene = eng::Scene::create();
  director->runWithScene(scene);
  Sprite* green = Sprite::createWithSpriteFrameName("green.png");
  green->setPosition({100, 100});
  scene->addChild(green);
  // The sprite was added after the scene started and no step ran since, so this read has to draw
  // it. That first showing decodes later.png and takes the total to 16384 bytes.
  SDL_Color shown = pixelAt(100, 100);
  EXPECT_TRUE(shown.g > 200 && shown.r < 50);
  EXPECT_EQ(textures->getTextureBytes(), 2 * atlasBytes);

  // The sprite must really be destroyed before trimming, or it would keep green.png by itself and
  // the keep list would prove nothing.
  scene->removeChild(green);
  eng::AutoreleasePool::getInstance()->clear();
  // The list names sheets to spare. It mentions main.plist alone, yet the frame of its companion
  // has to survive too.
  frames->removeUnusedSpriteFrames({"main.plist"});
  textures->removeUnusedTextures();
  EXPECT_NE(frames->getSpriteFrameByName("green.png"), nullptr) << "kept with its sheet";

  frames->removeUnusedSpriteFrames();
  textures->removeUnusedTextures();
  EXPECT_EQ(frames->getSpriteFrameByName("green.png"), nullptr);
  EXPECT_EQ(textures->getTextureBytes(), 0u);
  // The companion was dropped along with its sheet, so loading the main one has to bring it in
  // again.
  ASSERT_TRUE(frames->addSpriteFramesWithFile("main.plist"));
  EXPECT_NE(frames->getSpriteFrameByName("green.png"), nullptr) << "back with its sheet";
}

// An on-demand atlas gives its pixels back once nothing draws it (a closed dialog's
// sheet), keeps its frames, and is read again when one is shown once more.
TEST_F(SpriteTest, AnIdleOnDemandAtlasGivesBackItsPixelsAndComesBackWhenShown) {
  writeAtlas("later.png");
  // The second atlas is an ordinary one, the control: releasing idle atlases must leave its pixels
  // in place.
  writeAtlas("always.png");
  auto* frames = eng::SpriteFrameCache::getInstance();
  auto* textures = eng::TextureCache::getInstance();
  writeText("later.plist",
            sheet(2,
                  "<key>green.png</key><dict><key>frame</key><string>{{32,0},{32,32}}</string>"
                  "</dict>",
                  "later.png", "<key>decodeOnFirstUse</key><true/>"));
  writeText("always.plist",
            sheet(2,
                  "<key>red.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string>"
                  "</dict>",
                  "always.png"));
  const std::size_t atlasBytes = 64 * 32 * 4;
  ASSERT_TRUE(frames->addSpriteFramesWithFile("later.plist"));
  ASSERT_TRUE(frames->addSpriteFramesWithFile("always.plist"));
  eng::Scene* scene = eng::Scene::create();
  director->runWithScene(scene);
  eng::RefPtr<Sprite> green(Sprite::createWithSpriteFrameName("green.png"));
  green->setPosition({100, 100});
  scene->addChild(green.get());
  // The colour is ignored here; the read is made to draw the sprite, so that the on-demand atlas
  // has pixels to give back.
  pixelAt(100, 100);
  eng::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(textures->getTextureBytes(), 2 * atlasBytes);
  EXPECT_EQ(frames->releaseIdleFirstUseAtlases(), 0u) << "a sprite on screen draws it";

  scene->removeChild(green.get());
  // Takes a reference to the frame before the sprite is let go, so the next two checks can tell a
  // holding sprite from a holding frame.
  eng::RefPtr<eng::SpriteFrame> waiting(frames->getSpriteFrameByName("green.png"));
  EXPECT_EQ(frames->releaseIdleFirstUseAtlases(), 0u) << "the removed sprite still holds it";
  green.reset();
  EXPECT_EQ(frames->releaseIdleFirstUseAtlases(), 0u) << "a frame held outside the cache";
  waiting.reset();
  // The return value is the number of atlases released. With the last outside holder gone it is 1,
  // and the bytes fall from 16384 to 8192.
  EXPECT_EQ(frames->releaseIdleFirstUseAtlases(), 1u);
  EXPECT_EQ(textures->getTextureBytes(), atlasBytes) << "the plain atlas stays";
  EXPECT_NE(frames->getSpriteFrameByName("green.png"), nullptr);
  // A repeated call finds nothing: an atlas already without pixels is not counted again.
  EXPECT_EQ(frames->releaseIdleFirstUseAtlases(), 0u);

  // The frame stayed in the cache, so the sprite is made without loading the sheet anew, and
  // drawing it reads the atlas back in.
  Sprite* again = Sprite::createWithSpriteFrameName("green.png");
  again->setPosition({100, 100});
  scene->addChild(again);
  SDL_Color shown = pixelAt(100, 100);
  EXPECT_TRUE(shown.g > 200 && shown.r < 50);
  EXPECT_EQ(textures->getTextureBytes(), 2 * atlasBytes);
}

TEST_F(SpriteTest, DrawsTheFramePixelsFlippedAndRotated) {
  writeAtlas("atlas.png");
  auto* cache = eng::SpriteFrameCache::getInstance();
  // Both frames cover the whole atlas. The turned one gives its upright size, 32 x 64, but as a
  // rotated frame it takes up 64 x 32 in the picture.
  writeText("pair.plist",
            sheet(2,
                  "<key>pair.png</key><dict><key>frame</key><string>{{0,0},{64,32}}</string>"
                  "</dict><key>turned.png</key><dict><key>frame</key>"
                  "<string>{{0,0},{32,64}}</string><key>rotated</key><true/></dict>",
                  "atlas.png"));
  ASSERT_TRUE(cache->addSpriteFramesWithFile("pair.plist"));
  eng::Scene* scene = eng::Scene::create();
  director->runWithScene(scene);
  Sprite* plain = Sprite::createWithSpriteFrameName("pair.png");
  plain->setPosition({100, 100});
  scene->addChild(plain);
  Sprite* flipped = Sprite::createWithSpriteFrameName("pair.png");
  flipped->setPosition({300, 100});
  flipped->setFlippedX(true);
  scene->addChild(flipped);
  // The atlas holds this 32 x 64 picture turned clockwise: its bottom is the red half.
  Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
  // The sprites stand 200 apart and are at most 64 wide or high, so a sample point belongs to one
  // sprite.
  turned->setPosition({500, 100});
  scene->addChild(turned);
  Sprite* spun = Sprite::createWithSpriteFrameName("pair.png");
  spun->setPosition({700, 100});
  spun->setRotation(90);
  scene->addChild(spun);

  // The bounds leave room for small rounding while still ruling out the other colour and a blend
  // of the two.
  auto isRed = [](SDL_Color c) { return c.r > 200 && c.g < 50; };
  auto isGreen = [](SDL_Color c) { return c.g > 200 && c.r < 50; };
  // Samples lie 20 from a sprite's centre, inside its half-length of 32 and clear of the colour
  // seam. For the plain sprite at x 100, 80 falls in the left half and 120 in the right.
  EXPECT_TRUE(isRed(pixelAt(80, 100)));
  EXPECT_TRUE(isGreen(pixelAt(120, 100)));
  EXPECT_TRUE(isGreen(pixelAt(280, 100)));
  EXPECT_TRUE(isRed(pixelAt(320, 100)));
  // The y axis points up, so 120 is the upper half of the turned sprite: green on top, red below.
  EXPECT_TRUE(isGreen(pixelAt(500, 120)));
  EXPECT_TRUE(isRed(pixelAt(500, 80)));
  // Turned a quarter clockwise, the left (red) half points up.
  EXPECT_TRUE(isRed(pixelAt(700, 120)));
  EXPECT_TRUE(isGreen(pixelAt(700, 80)));
}

} // namespace

// Pictures with words carry a language form ("_vn"): a sprite asked for by name shows
// it while the suffix is set, goes back when it is cleared, and a picture without
// such a form, or a frame given directly (an animation's), is left as it is.
TEST_F(SpriteTest, LanguageFormsAreShownAndFollowASwitchOnScreen) {
  // The suffix is set through a static call and would carry over into later tests. A destructor
  // puts it back even when an ASSERT returns early.
  struct Reset {
    ~Reset() { eng::NameVariant::setSuffix(""); }
  } reset;
  writeAtlas("atlas.png");
  auto* cache = eng::SpriteFrameCache::getInstance();
  cache->removeSpriteFrames();
  auto frame = [](const std::string& name, int x) {
    return "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
           ",0},{32,32}}</string><key>offset</key><string>{0,0}</string><key>rotated</key>"
           "<false/><key>sourceSize</key><string>{32,32}</string></dict>";
  };
  // The form's suffix stands before the extension: dir/word.png and dir/word_vn.png. They use
  // different halves of the atlas, while plain.png has no such form.
  writeText("words.plist",
            sheet(2,
                  frame("dir/word.png", 0) + frame("dir/word_vn.png", 32) + frame("plain.png", 0),
                  "atlas.png"));
  ASSERT_TRUE(cache->addSpriteFramesWithFile("words.plist"));
  // The two files differ in size, 10 against 12, so the content size shows which one the sprite
  // loaded.
  writePicture("file.png", 10, 10, {255, 0, 0, 255});
  writePicture("file_vn.png", 12, 12, {0, 255, 0, 255});
  // Both frames are looked up before a suffix is set, and they remain owned by the cache, which is
  // not trimmed during the test.
  eng::SpriteFrame* english = cache->getSpriteFrameByName("dir/word.png");
  eng::SpriteFrame* vietnamese = cache->getSpriteFrameByName("dir/word_vn.png");

  eng::Scene* scene = eng::Scene::create();
  Sprite* word = Sprite::createWithSpriteFrameName("dir/word.png");
  Sprite* plain = Sprite::createWithSpriteFrameName("plain.png");
  Sprite* file = Sprite::create("file.png");
  Sprite* animated = Sprite::createWithSpriteFrameName("plain.png");
  // Created by name but then given a frame directly. A refresh must neither return it to plain.png
  // nor swap in word_vn.png, although that form exists.
  animated->setSpriteFrame(english);
  scene->addChild(word);
  // Nested below another sprite, so the refresh has to go deeper than the scene's direct children.
  word->addChild(file);
  scene->addChild(plain);
  scene->addChild(animated);

  struct Case {
    const char* suffix;
    eng::SpriteFrame* word;
    eng::Size file;
  } cases[] = {{"_vn", vietnamese, {12, 12}}, {"", english, {10, 10}}};
  // The order of the rows matters: the first switches to the form, the second checks the way back
  // on the same sprites.
  for (const Case& c : cases) {
    eng::NameVariant::setSuffix(c.suffix);
    // Sprites that already exist are brought up to date by walking down from the given node. The
    // scene was not handed to the director, so the refresh does not need it to be running.
    Sprite::refreshNameVariants(scene);
    EXPECT_EQ(word->getSpriteFrame(), c.word) << c.suffix;
    EXPECT_EQ(file->getContentSize(), c.file) << c.suffix << ": a child, and a picture file";
    EXPECT_EQ(plain->getSpriteFrame(), cache->getSpriteFrameByName("plain.png")) << c.suffix;
    EXPECT_EQ(animated->getSpriteFrame(), english) << c.suffix << ": a frame set directly";
    // A sprite created while the suffix is set picks the right form at once, with no refresh.
    Sprite* fresh = Sprite::createWithSpriteFrameName("dir/word.png");
    EXPECT_EQ(fresh->getSpriteFrame(), c.word) << c.suffix << ": a sprite made now";
  }
  // Looking for a form that does not exist, as for plain.png, must stay silent and not be reported
  // as a missing frame or picture.
  EXPECT_FALSE(logged("not found"));
  EXPECT_FALSE(logged("cannot load"));
}
