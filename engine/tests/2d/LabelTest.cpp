#include "2d/Label.h"
#include "2d/BMFontConfiguration.h"
#include "2d/EngineFixture.h"
#include "2d/Scene.h"
#include "2d/TTFFontCache.h"
#include "base/RefPtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace {

using eng::Label;
using enginetest::EngineFixture;

class LabelTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::BMFontConfiguration::clearCache();
    writePicture("fonts/digits.png", 64, 64, {255, 255, 255, 255});
    writeText("fonts/digits.fnt",
              "info face=\"Digits Bold\" size=32 bold=1\n"
              "common lineHeight=40 base=30 scaleW=64 scaleH=64 pages=1\n"
              "page id=0 file=\"digits.png\"\n"
              "chars count=4\n"
              "char id=49 x=0 y=0 width=10 height=20 xoffset=1 yoffset=5 xadvance=12 page=0\n"
              "char id=50 x=10 y=0 width=14 height=22 xoffset=0 yoffset=4 xadvance=15 page=0\n"
              "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0\n"
              "char id=43 x=30 y=0 width=12 height=12 xoffset=0 yoffset=10 xadvance=13 page=0\n"
              "kernings count=1\n"
              "kerning first=49 second=50 amount=-3\n");
  }
};

TEST_F(LabelTest, BitmapFontMetricsComeFromTheFontFile) {
  eng::BMFontConfiguration* font = eng::BMFontConfiguration::getForFile("fonts/digits.fnt");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->getFace(), "Digits Bold");
  EXPECT_EQ(font->getLineHeight(), 40);
  EXPECT_EQ(font->getBase(), 30);
  EXPECT_EQ(font->getPages().at(0), "fonts/digits.png");
  EXPECT_EQ(font->getKerning(49, 50), -3);
  EXPECT_EQ(font->getGlyph(50)->xAdvance, 15);

  struct Case {
    std::string text;
    int maxWidth;
    eng::Size size;
  } cases[] = {
      {"1", 0, {12, 40}},
      {"12", 0, {24, 40}},         // 12 + 15 - 3 kerning
      {"+1 2", 0, {48, 40}},       // 13 + 12 + 8 + 15
      {"1\n22", 0, {30, 80}},      // two lines, widest 30
      {"11 22 11", 30, {30, 120}}, // wrapped word by word
      {"", 0, {0, 40}},
  };
  for (const Case& c : cases) {
    Label* label =
        Label::createWithBMFont("fonts/digits.fnt", c.text, eng::TextHAlignment::LEFT, c.maxWidth);
    EXPECT_EQ(label->getContentSize(), c.size) << "\"" << c.text << "\"";
  }
  Label* label = Label::createWithBMFont("fonts/digits.fnt", "1");
  label->setString("12");
  EXPECT_EQ(label->getContentSize(), eng::Size(24, 40));
}

TEST_F(LabelTest, BitmapGlyphsSitOnTheBaselineAndDraw) {
  eng::Scene* scene = eng::Scene::create();
  director->runWithScene(scene);
  Label* label = Label::createWithBMFont("fonts/digits.fnt", "1");
  label->setAnchorPoint({0, 0});
  label->setPosition({100, 100});
  scene->addChild(label);
  // The glyph "1" spans x 101..111 and, 5 below the line top at 140, y 115..135.
  EXPECT_EQ(pixelAt(105, 125).r, 255);
  EXPECT_EQ(pixelAt(105, 138).r, 0);
  EXPECT_EQ(pixelAt(113, 125).r, 0);
}

TEST_F(LabelTest, TrueTypeTextIsMeasuredBoxedAndAligned) {
  const std::string system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(system)) {
    GTEST_SKIP() << "DejaVu font not installed";
  }
  std::filesystem::create_directories(dir + "/fonts");
  std::filesystem::copy_file(system, dir + "/fonts/test.ttf");
  Label* free = Label::createWithTTF("Gold", "fonts/test.ttf", 40);
  EXPECT_GT(free->getContentSize().width, 60.0f);
  EXPECT_GT(free->getContentSize().height, 35.0f);
  float oneLine = free->getContentSize().height;
  Label* boxed =
      Label::createWithTTF("Not enough Gold coins to buy this item", "fonts/test.ttf", 44,
                           {300, 250}, eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
  EXPECT_EQ(boxed->getContentSize(), eng::Size(300, 250));
  Label* wrapped = Label::createWithTTF("Not enough Gold coins to buy this item", "fonts/test.ttf",
                                        40, {300, 0});
  EXPECT_GT(wrapped->getContentSize().height, oneLine * 2.5f) << "wrapped at the box width";
  free->setString("Gold Gold");
  EXPECT_GT(free->getContentSize().width, 120.0f);
  std::size_t rendered = eng::TTFFontCache::getInstance()->getRenderedCount();
  Label::createWithTTF("Gold Gold", "fonts/test.ttf", 40);
  free->setString("Gold");
  EXPECT_EQ(eng::TTFFontCache::getInstance()->getRenderedCount(), rendered)
      << "texts shown before are not rendered again";
}

// The XML form of a font reads to the same metrics as its text form; the binary
// form is refused saying so, and a number no int holds is held at the nearest one.
TEST_F(LabelTest, FontsInTheXmlFormAndTheBinaryOne) {
  eng::RefPtr<eng::BMFontConfiguration> xml = eng::BMFontConfiguration::createWithContent(
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<font>\n"
      " <info face=\"Digits Bold\" size=\"32\"/>\n"
      " <common lineHeight=\"40\" base=\"30\" pages=\"1\"/>\n"
      " <pages><page id=\"0\" file=\"digits.png\"/></pages>\n"
      " <chars count=\"2\">\n"
      "  <char id=\"49\" x=\"0\" y=\"0\" width=\"10\" height=\"20\" xoffset=\"1\" yoffset=\"5\" "
      "xadvance=\"12\" page=\"0\"/>\n"
      "  <char id=\"50\" x=\"10\" width=\"14\" xadvance=\"99999999999999999999\"/>\n"
      " </chars>\n"
      " <kernings count=\"1\"><kerning first=\"49\" second=\"50\" amount=\"-3\"/></kernings>\n"
      "</font>\n",
      "fonts/");
  ASSERT_TRUE(xml);
  EXPECT_EQ(xml->getFace(), "Digits Bold");
  EXPECT_EQ(xml->getFontSize(), 32);
  EXPECT_EQ(xml->getLineHeight(), 40);
  EXPECT_EQ(xml->getBase(), 30);
  EXPECT_EQ(xml->getPages().at(0), "fonts/digits.png");
  ASSERT_NE(xml->getGlyph(49), nullptr);
  EXPECT_EQ(xml->getGlyph(49)->yOffset, 5);
  EXPECT_EQ(xml->getGlyph(50)->xAdvance, std::numeric_limits<int>::max());
  EXPECT_EQ(xml->getKerning(49, 50), -3);

  const std::string binary("BMF\x03\x01\x16\x00\x00\x00", 9);
  EXPECT_FALSE(eng::RefPtr<eng::BMFontConfiguration>(
      eng::BMFontConfiguration::createWithContent(binary, "fonts/")));
  EXPECT_TRUE(logged("binary fonts are not read"));
  EXPECT_FALSE(eng::RefPtr<eng::BMFontConfiguration>(
      eng::BMFontConfiguration::createWithContent("<font><info", "fonts/")));
  EXPECT_TRUE(logged("malformed XML font"));
}

TEST_F(LabelTest, MissingFontsGiveEmptyLabelsAndOneLogLine) {
  Label* ttf = Label::createWithTTF("x", "fonts/none.ttf", 20);
  Label::createWithTTF("y", "fonts/none.ttf", 20);
  Label* bm = Label::createWithBMFont("fonts/none.fnt", "1");
  ASSERT_NE(ttf, nullptr);
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(ttf->getContentSize(), eng::Size());
  EXPECT_EQ(bm->getContentSize(), eng::Size());
  EXPECT_EQ(
      std::count_if(logLines.begin(), logLines.end(),
                    [](const std::string& l) { return l.find("none.ttf") != std::string::npos; }),
      1);
  EXPECT_TRUE(logged("cannot read font \"fonts/none.fnt\""));
}

} // namespace
