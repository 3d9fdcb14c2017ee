/*
 * Checks how labels measure, wrap, shrink, cut and draw their text. Bitmap tests use a tiny font
 * that SetUp writes into the temporary folder, so sizes and scales can be stated exactly from its
 * advances, kerning and line height. TrueType tests copy DejaVu Sans from the system, skip when it
 * is not installed, and mostly check ranges instead. After a label is fitted into a box, the tests
 * read back its displayed text, scale and truncation, and some also read pixels of a drawn frame.
 * Font descriptions are parsed without a label too, from a file or from a string.
 */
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
    // The cache is static and not tied to a fixture, so it is emptied before each test writes its
    // own copy of the font under the same name.
    eng::BMFontConfiguration::clearCache();
    // A solid white page makes each glyph a filled rectangle, so a pixel test only has to know
    // where the glyph lies, not its shape.
    writePicture("fonts/digits.png", 64, 64, {255, 255, 255, 255});
    // The ids are character codes: 49 is "1", 50 is "2", 32 the space, 43 "+" and 46 ".". The
    // expected sizes in the tests below are sums of these advances, so changing a number here
    // changes them too. The full stop is needed for the ellipsis of cut text, which takes 3 * 5 =
    // 15.
    writeText("fonts/digits.fnt",
              "info face=\"Digits Bold\" size=32 bold=1\n"
              "common lineHeight=40 base=30 scaleW=64 scaleH=64 pages=1\n"
              "page id=0 file=\"digits.png\"\n"
              "chars count=4\n"
              "char id=49 x=0 y=0 width=10 height=20 xoffset=1 yoffset=5 xadvance=12 page=0\n"
              "char id=50 x=10 y=0 width=14 height=22 xoffset=0 yoffset=4 xadvance=15 page=0\n"
              "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0\n"
              "char id=43 x=30 y=0 width=12 height=12 xoffset=0 yoffset=10 xadvance=13 page=0\n"
              "char id=46 x=44 y=0 width=4 height=4 xoffset=0 yoffset=26 xadvance=5 page=0\n"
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
  // The font file names only "digits.png"; the folder of the font file is put in front.
  EXPECT_EQ(font->getPages().at(0), "fonts/digits.png");
  EXPECT_EQ(font->getKerning(49, 50), -3);
  EXPECT_EQ(font->getGlyph(50)->xAdvance, 15);

  struct Case {
    std::string text;
    // Zero means no wrapping. With 30, "11 22 11" breaks at both spaces: "22" fills the 30
    // exactly, while "11 22" would need 24 + 8 + 30 = 62. Empty text still keeps the height of one
    // line.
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
  // A new string has to be measured again, kerning included: 12 + 15 - 3 = 24.
  Label* label = Label::createWithBMFont("fonts/digits.fnt", "1");
  label->setString("12");
  EXPECT_EQ(label->getContentSize(), eng::Size(24, 40));
}

TEST_F(LabelTest, BitmapGlyphsSitOnTheBaselineAndDraw) {
  eng::Scene* scene = eng::Scene::create();
  director->runWithScene(scene);
  Label* label = Label::createWithBMFont("fonts/digits.fnt", "1");
  // With the anchor at the corner, the line's box starts at the position itself and covers y 100
  // to 140.
  label->setAnchorPoint({0, 0});
  label->setPosition({100, 100});
  scene->addChild(label);
  // The glyph "1" spans x 101..111 and, 5 below the line top at 140, y 115..135.
  EXPECT_EQ(pixelAt(105, 125).r, 255);
  // y 138 is in the 5-high gap above the glyph, and x 113 is past the end of the advance at 100 +
  // 12.
  EXPECT_EQ(pixelAt(105, 138).r, 0);
  EXPECT_EQ(pixelAt(113, 125).r, 0);
}

TEST_F(LabelTest, TrueTypeTextIsMeasuredBoxedAndAligned) {
  const std::string system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(system)) {
    GTEST_SKIP() << "DejaVu font not installed";
  }
  std::filesystem::create_directories(dir + "/fonts");
  // The copy sits in the fixture's folder, which is on the search path, so the label finds it by
  // its relative name.
  std::filesystem::copy_file(system, dir + "/fonts/test.ttf");
  Label* free = Label::createWithTTF("Gold", "fonts/test.ttf", 40);
  EXPECT_GT(free->getContentSize().width, 60.0f);
  EXPECT_GT(free->getContentSize().height, 35.0f);
  float oneLine = free->getContentSize().height;
  // With both sides of the box given, the content size is the box, whatever room the text itself
  // takes.
  Label* boxed =
      Label::createWithTTF("Not enough Gold coins to buy this item", "fonts/test.ttf", 44,
                           {300, 250}, eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
  EXPECT_EQ(boxed->getContentSize(), eng::Size(300, 250));
  // A zero height leaves the height to the text, so only the width of 300 limits it and the label
  // grows with each wrapped line.
  Label* wrapped = Label::createWithTTF("Not enough Gold coins to buy this item", "fonts/test.ttf",
                                        40, {300, 0});
  EXPECT_GT(wrapped->getContentSize().height, oneLine * 2.5f) << "wrapped at the box width";
  free->setString("Gold Gold");
  EXPECT_GT(free->getContentSize().width, 120.0f);
  // "Gold" and "Gold Gold" have both been rendered at size 40 by now. A second label with the same
  // text, and the first one going back to its old text, must leave the count as it is.
  std::size_t rendered = eng::TTFFontCache::getInstance()->getRenderedCount();
  Label::createWithTTF("Gold Gold", "fonts/test.ttf", 40);
  free->setString("Gold");
  EXPECT_EQ(eng::TTFFontCache::getInstance()->getRenderedCount(), rendered)
      << "texts shown before are not rendered again";
}

// The text's rectangle lies inside the label's box.
void expectInsideBox(const Label* label, const std::string& what) {
  // The text rectangle is in the label's own space, where the box runs from (0, 0) to the content
  // size. Half a unit of slack on each side allows for fractional positions and scales.
  const eng::Rect& text = label->getTextRect();
  const eng::Size& box = label->getContentSize();
  EXPECT_GE(text.getMinX(), -0.5f) << what;
  EXPECT_GE(text.getMinY(), -0.5f) << what;
  EXPECT_LE(text.getMaxX(), box.width + 0.5f) << what;
  EXPECT_LE(text.getMaxY(), box.height + 0.5f) << what;
}

TEST_F(LabelTest, BitmapTextInABoxShrinksWrapsOrIsClamped) {
  using eng::LabelOverflow;
  // Advances: "1" 12, "2" 15, " " 8, "." 5; lines 40 high; "12" kerns by -3.
  struct Case {
    std::string text;
    // A zero width sets no limit, so "1\n2\n1" in {0, 80} is cut by height alone: 80 / 40 leaves
    // two lines, and the ellipsis goes after the second.
    eng::Size box;
    LabelOverflow overflow;
    // The floor for shrinking. "2222" is 60 wide and still 36 at 0.6, too much for 30, so it is
    // cut as well: "22..." takes (30 + 15) * 0.6 = 27, while one more "2" would make it 36.
    float minimumScale;
    // Breaks made by wrapping appear in this string. Clamped to one line of 62, the text ends as
    // "11 2...", which fills it exactly: 24 + 8 + 15 + 15.
    std::string displayed;
    // "12" is 24 wide, so a box of 12 gives 0.5. "11 22 11" on one line is 94 wide and would need
    // about 0.64 to fit 60, which the floor allows, yet two lines at 0.975 are preferred; "11 22"
    // then takes 62 * 0.975 = 60.45, within the slack of expectInsideBox.
    float scale;
    bool truncated;
  } cases[] = {
      {"12", {24, 40}, LabelOverflow::SHRINK, 0.6f, "12", 1.0f, false},
      {"12", {12, 40}, LabelOverflow::SHRINK, 0.4f, "12", 0.5f, false},
      // Wrapping at a slightly smaller size beats one line at a much smaller one.
      {"11 22 11", {60, 80}, LabelOverflow::SHRINK, 0.6f, "11 22\n11", 0.975f, false},
      // Even at the smallest size the word is wider than the box: cut, with an ellipsis.
      {"2222", {30, 40}, LabelOverflow::SHRINK, 0.6f, "22...", 0.6f, true},
      {"11 22 11 22", {62, 80}, LabelOverflow::CLAMP, 0.6f, "11 22\n11 22", 1.0f, false},
      {"11 22 11 22", {62, 40}, LabelOverflow::CLAMP, 0.6f, "11 2...", 1.0f, true},
      {"1\n2\n1", {0, 80}, LabelOverflow::CLAMP, 0.6f, "1\n2...", 1.0f, true},
      {"11 22 11", {30, 40}, LabelOverflow::NONE, 0.6f, "11 22 11", 1.0f, false},
  };
  for (const Case& c : cases) {
    std::string what =
        "\"" + c.text + "\" in " + std::to_string(c.box.width) + "x" + std::to_string(c.box.height);
    Label* label = Label::createWithBMFont("fonts/digits.fnt", c.text);
    label->setMinimumFontScale(c.minimumScale);
    label->fitInto(c.box, c.overflow);
    EXPECT_EQ(label->getDisplayedString(), c.displayed) << what;
    EXPECT_FLOAT_EQ(label->getFontScale(), c.scale) << what;
    EXPECT_EQ(label->isTruncated(), c.truncated) << what;
    // Without overflow handling the text stays on one line of 94 and may leave its box of 30, so
    // neither the width nor the rectangle is checked.
    if (c.overflow != LabelOverflow::NONE) {
      // A box without a width gives nothing to compare the label's width with.
      if (c.box.width > 0) {
        EXPECT_EQ(label->getContentSize().width, c.box.width) << what;
      }
      expectInsideBox(label, what);
    }
  }
}

TEST_F(LabelTest, BitmapTextKeepsFittingAsItChangesAndDrawsAtItsScale) {
  eng::Scene* scene = eng::Scene::create();
  director->runWithScene(scene);
  Label* count = Label::createWithBMFont("fonts/digits.fnt", "1", eng::TextHAlignment::CENTER);
  // The floor has to lie below the 0.3 that the ten digits further down need; otherwise they would
  // be cut instead of only shrunk.
  count->setMinimumFontScale(0.2f);
  count->fitInto({36, 40});
  count->setAnchorPoint({0, 0});
  count->setPosition({100, 100});
  scene->addChild(count);
  EXPECT_FLOAT_EQ(count->getFontScale(), 1.0f);
  // Centred in the box: the glyph spans x 113..123.
  EXPECT_EQ(pixelAt(118, 125).r, 255);
  // A glyph aligned to the left would cover x 101 to 111 and be hit here.
  EXPECT_EQ(pixelAt(105, 125).r, 0);
  // Ten times 12 is 120, and 36 / 120 = 0.3.
  count->setString("1111111111");
  EXPECT_FLOAT_EQ(count->getFontScale(), 0.3f);
  expectInsideBox(count, "a long count");
  // The box ends at x 136, so this is the first column or so beyond it.
  EXPECT_EQ(pixelAt(137, 120).r, 0) << "nothing drawn right of the box";
  // The scale is worked out anew from the unscaled text, so a short string returns to full size
  // after a long one.
  count->setString("1");
  EXPECT_FLOAT_EQ(count->getFontScale(), 1.0f);
}

TEST_F(LabelTest, TrueTypeTextInABoxShrinksOrIsClamped) {
  const std::string system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(system)) {
    GTEST_SKIP() << "DejaVu font not installed";
  }
  std::filesystem::create_directories(dir + "/fonts");
  std::filesystem::copy_file(system, dir + "/fonts/test.ttf");
  using eng::LabelOverflow;
  const std::string description =
      "Dynamite: throw it at whatever your hook holds to blow it up and pull the hook back at "
      "once. Worth it on heavy stones, worthless on a diamond.";
  struct Case {
    std::string text;
    float fontSize;
    eng::Size box;
    LabelOverflow overflow;
    // Only whether the scale drops below 1 is stated, since the exact value hangs on the metrics
    // of the installed font.
    bool shrunk;
    // "CONGRATULATIONS!" has no space to wrap at, so in a box 100 wide it is both shrunk and cut.
    bool truncated;
    bool oneLine;
  } cases[] = {
      {"Gold", 30, {200, 60}, LabelOverflow::SHRINK, false, false, true},
      {"CONGRATULATIONS!", 60, {500, 80}, LabelOverflow::SHRINK, true, false, true},
      {"CONGRATULATIONS!", 60, {100, 80}, LabelOverflow::SHRINK, true, true, true},
      {description, 30, {300, 200}, LabelOverflow::SHRINK, true, false, false},
      {description, 30, {300, 100}, LabelOverflow::CLAMP, false, true, false},
      {"Không đủ vàng để mua món này", 40, {260, 110}, LabelOverflow::SHRINK, true, false, false},
  };
  for (const Case& c : cases) {
    std::string what = "\"" + c.text.substr(0, 20) + "\" in " + std::to_string(c.box.width) + "x" +
                       std::to_string(c.box.height);
    Label* label = Label::createWithTTF(c.text, "fonts/test.ttf", c.fontSize, c.box,
                                        eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    // The label already has its text and box; changing the overflow must fit it again without
    // changing the box.
    label->setOverflow(c.overflow);
    EXPECT_EQ(label->getContentSize(), c.box) << what;
    expectInsideBox(label, what);
    EXPECT_EQ(label->getFontScale() < 1.0f, c.shrunk) << what;
    EXPECT_GE(label->getFontScale(), label->getMinimumFontScale()) << what;
    EXPECT_EQ(label->isTruncated(), c.truncated) << what;
    const std::string& shown = label->getDisplayedString();
    EXPECT_EQ(shown.find('\n') == std::string::npos, c.oneLine) << what << ": " << shown;
    if (c.truncated) {
      // The ellipsis here is one character, U+2026, which takes three bytes in UTF-8. The bitmap
      // font above ends cut text with three full stops instead.
      EXPECT_EQ(shown.substr(shown.size() - 3), "\xe2\x80\xa6") << what << ": " << shown;
    }
  }
}

// The XML form of a font reads to the same metrics as its text form; the binary
// form is refused saying so, and a number no int holds is held at the nearest one.
TEST_F(LabelTest, FontsInTheXmlFormAndTheBinaryOne) {
  // The text starts with a UTF-8 byte order mark, which must not stop the parser. Glyph 50 leaves
  // out several attributes and is still read, and its twenty-digit advance ends up as the largest
  // int.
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

  // The length is given because the data holds zero bytes; built from the bare literal, the string
  // would end after six bytes.
  const std::string binary("BMF\x03\x01\x16\x00\x00\x00", 9);
  EXPECT_FALSE(eng::RefPtr<eng::BMFontConfiguration>(
      eng::BMFontConfiguration::createWithContent(binary, "fonts/")));
  EXPECT_TRUE(logged("binary fonts are not read"));
  // The input breaks off inside a tag, so no font may come back.
  EXPECT_FALSE(eng::RefPtr<eng::BMFontConfiguration>(
      eng::BMFontConfiguration::createWithContent("<font><info", "fonts/")));
  EXPECT_TRUE(logged("malformed XML font"));
}

TEST_F(LabelTest, MissingFontsGiveEmptyLabelsAndOneLogLine) {
  Label* ttf = Label::createWithTTF("x", "fonts/none.ttf", 20);
  // The same missing file is asked for a second time, but the count below still expects a single
  // line about it.
  Label::createWithTTF("y", "fonts/none.ttf", 20);
  Label* bm = Label::createWithBMFont("fonts/none.fnt", "1");
  ASSERT_NE(ttf, nullptr);
  ASSERT_NE(bm, nullptr);
  // Without a font there is not even a line height, unlike empty text in a loaded font, which
  // measures {0, 40}.
  EXPECT_EQ(ttf->getContentSize(), eng::Size());
  EXPECT_EQ(bm->getContentSize(), eng::Size());
  EXPECT_EQ(
      std::count_if(logLines.begin(), logLines.end(),
                    [](const std::string& l) { return l.find("none.ttf") != std::string::npos; }),
      1);
  EXPECT_TRUE(logged("cannot read font \"fonts/none.fnt\""));
}

} // namespace
