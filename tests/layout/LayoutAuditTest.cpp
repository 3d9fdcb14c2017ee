/*
 * Builds a small dialog by hand, runs the audit over it, then disturbs one thing at a time and
 * checks which fault comes back. Untouched, the dialog must give no fault at all, because the
 * other tests take that clean state as their starting point. build() makes a new scene and points
 * the fixture's members at its nodes, so a pointer kept from before the call belongs to the
 * earlier scene. The last tests rewrite or recolour one label to try the language and contrast
 * checks, and filter a hand-written log.
 */
#include "layout/LayoutAudit.h"

#include "2d/Label.h"
#include "2d/Menu.h"
#include "2d/MenuItemSprite.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "armature/Armature.h"
#include "renderer/Texture2D.h"
#include "scenes/SceneTestFixture.h"
#include "ui/BaseLayer.h"
#include "widgets/Slider.h"

#include <SDL.h>

#include <algorithm>

namespace ozz::test {
namespace {

// A dialog: a board with a cell on it, a label in the cell, a price label on the
// board and two buttons side by side.
class LayoutAuditTest : public SceneTestFixture {
public:
  void SetUp() override {
    SceneTestFixture::SetUp();
    build();
  }

  void build() {
    scene = eng::Scene::create();
    dialog = BaseLayer::create();
    scene->addChild(dialog);
    // With centred anchors the board covers 340 to 940 across and 184 to 584 in height. The cell's
    // position is in the board's coordinates: 340 + 150 and 184 + 250 put its centre at (490,
    // 434). The moves in the cases below are chosen against these edges.
    board = picture(600, 400);
    board->setPosition({640, 384});
    dialog->addChild(board);
    cell = picture(200, 60);
    cell->setPosition({150, 250});
    board->addChild(cell);
    name = label("Bombs", {200, 40});
    name->setPosition({100, 30});
    cell->addChild(name);
    price = label("250", {100, 40});
    price->setPosition({640, 250});
    dialog->addChild(price);
    buy = eng::MenuItemSprite::create(picture(120, 60), nullptr, nullptr, {});
    back = eng::MenuItemSprite::create(picture(120, 60), nullptr, nullptr, {});
    menu = eng::Menu::create(buy, back);
    // Keeping the menu at the origin lets the buttons' positions be read in the dialog's
    // coordinates. At 540 and 740, each 120 wide, they cover 480 to 600 and 680 to 800, leaving a
    // gap of 80.
    menu->setPosition({0, 0});
    buy->setPosition({540, 300});
    back->setPosition({740, 300});
    dialog->addChild(menu);
    eng::Director::getInstance()->runWithScene(scene);
    run(Dt);
  }

  // Every picture is one flat opaque brown, so the ground behind a label has a known colour for
  // the contrast test.
  static eng::Sprite* picture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 60, 30, 255));
    // The key holds only the size, which is enough because two pictures of the same size are
    // identical.
    eng::Texture2D* texture = eng::Texture2D::createWithSurface(s, "audit-" + std::to_string(w) +
                                                                       "x" + std::to_string(h));
    // The surface belongs to this helper, which frees it once the texture has been made from it.
    SDL_FreeSurface(s);
    return eng::Sprite::createWithTexture(texture);
  }

  static eng::Label* label(const std::string& text, const eng::Size& box) {
    return eng::Label::createWithTTF(text, "fonts/BAUHAUHB.TTF", 24, box,
                                     eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
  }

  // A volume slider, 200 x 20, that keys can focus.
  eng::Slider* addSlider(const eng::Vec2& at) {
    eng::Slider* slider = eng::Slider::create(picture(200, 20), picture(200, 20), nullptr);
    // The centred anchor makes the given point the middle of the track: at (700, 380) the slider
    // covers 600 to 800 by 370 to 390.
    slider->setAnchorPoint({0.5f, 0.5f});
    slider->setTouchEnabled(true);
    slider->setPosition(at);
    dialog->addChild(slider);
    run(Dt);
    return slider;
  }

  // Reads the tree as it stands, without running a frame first, so a case can move a node and
  // audit at once.
  std::vector<LayoutFault> audit(std::vector<IntendedOverlap> intended = {}) {
    return LayoutAudit(std::move(intended)).inspect(scene, eng::Rect(0, 0, 1280, 768));
  }

  eng::Scene* scene = nullptr;
  BaseLayer* dialog = nullptr;
  eng::Sprite* board = nullptr;
  eng::Sprite* cell = nullptr;
  eng::Label* name = nullptr;
  eng::Label* price = nullptr;
  eng::Menu* menu = nullptr;
  eng::MenuItemSprite* buy = nullptr;
  eng::MenuItemSprite* back = nullptr;
};

TEST_F(LayoutAuditTest, AWellLaidDialogPasses) {
  // Each fault is reported by its description, which tells more than a failed check for an empty
  // list.
  std::vector<LayoutFault> faults = audit();
  for (const LayoutFault& f : faults) {
    ADD_FAILURE() << f.describe();
  }
}

// Each case makes one move and must yield exactly one fault, so a move has to be chosen so that it
// disturbs nothing else. A new case should keep clear of the other nodes for the same reason.
TEST_F(LayoutAuditTest, EachMisplacementIsFoundAndNamed) {
  struct Case {
    const char* what;
    std::function<void(LayoutAuditTest&)> move;
    LayoutFault::Kind kind;
    std::string path;
    std::string other;
  } cases[] = {
      {"a label moved out of its cell",
       [](LayoutAuditTest& t) {
         t.name->setPosition({260, 60});
       },
       LayoutFault::Kind::OutOfContainer, "Label[0] \"Bombs\"", "Sprite[0]/Sprite[0]"},
      {"a label laid on the board running past its edge",
       [](LayoutAuditTest& t) {
         // Centred at 920 and 100 wide, the label covers 870 to 970, past the board's edge at 940
         // but well inside the screen.
         t.price->setPosition({920, 250});
       },
       LayoutFault::Kind::OutOfContainer, "\"250\"", "BaseLayer[0]/Sprite[0]"},
      {"a button off the screen",
       [](LayoutAuditTest& t) {
         // The button now covers 1240 to 1360, across the screen's edge at 1280.
         t.back->setPosition({1300, 300});
       },
       LayoutFault::Kind::OffScreen, "MenuItemSprite[1]", "screen"},
      {"two buttons overlapping",
       [](LayoutAuditTest& t) {
         // The second button now covers 540 to 660 and shares 60 units with the first, which ends
         // at 600.
         t.back->setPosition({600, 300});
       },
       LayoutFault::Kind::Overlap, "MenuItemSprite[0]", "MenuItemSprite[1]"},
      {"a text too long for its cell",
       [](LayoutAuditTest& t) {
         t.name->setString("Small bombs, a pack of three to blow up stones");
       },
       LayoutFault::Kind::OutOfContainer, "\"Small bombs", "Sprite[0]/Sprite[0]"},
      {"a text cut to stay in its box",
       [](LayoutAuditTest& t) {
         // The text is that of the case before. There it ran out of the cell; clamped, it stays
         // inside but loses its end, so the fault changes its kind.
         t.name->setOverflow(eng::LabelOverflow::CLAMP);
         t.name->setString("Small bombs, a pack of three to blow up stones");
       },
       LayoutFault::Kind::TextCut, "\"Small bombs", "its box"},
      {"a number too wide for its box, broken across two lines",
       [](LayoutAuditTest& t) {
         // Seven digits have no space to break at, and 60 units leave each of them less than 9, so
         // wrapping has to split the number itself.
         t.name->setOverflow(eng::LabelOverflow::SHRINK);
         t.name->fitInto(eng::Size(60.0f, 0.0f));
         t.name->setString("9999999");
       },
       LayoutFault::Kind::WordBroken, "\"9999999\"", "its box"},
      {"a chapter's difficulty left as asterisks in its name",
       [](LayoutAuditTest& t) { t.name->setString("Dark Mines *"); }, LayoutFault::Kind::StrayMark,
       "\"Dark Mines *\"", "its text"},
      {"a notice laid over the scene covering a button of the dialog",
       [](LayoutAuditTest& t) {
         eng::Label* notice = label("Opens on a phone", {200, 40});
         notice->setPosition({540, 300});
         // The notice is a child of the scene, not of the dialog, and covers 440 to 640, right
         // across the first button. The audit must therefore look beyond the dialog's own
         // children.
         t.scene->addChild(notice, 1000);
       },
       LayoutFault::Kind::Overlap, "MenuItemSprite[0]", "Opens on a phone"},
      {"two like cells whose texts shrank apart",
       [](LayoutAuditTest& t) {
         eng::Sprite* other = picture(200, 60);
         other->setPosition({400, 250});
         t.board->addChild(other);
         eng::Label* text = label("Small bombs pack", {200, 40});
         text->fitInto({200, 40});
         text->setPosition({100, 30});
         other->addChild(text);
         // Both texts are fitted into boxes of 200 x 40. The short one fits as it is while the
         // long one has to shrink, so two cells of the same form show different sizes.
         t.name->fitInto({200, 40});
       },
       LayoutFault::Kind::UnevenText, "\"Bombs\"", "\"Small bombs pack\""},
      {"the lines of a list shrunk each to its own width",
       [](LayoutAuditTest& t) {
         // On the board the two boxes cover heights 40 to 80 and 0 to 40. They touch without
         // overlapping, stay on the board and lie below the buttons, which leaves the uneven size
         // as the only fault.
         const std::pair<const char*, float> rows[] = {{"Level 4", 60.0f},
                                                       {"Level 13 of 20", 20.0f}};
         for (const auto& [text, y] : rows) {
           eng::Label* line = label(text, {160, 40});
           line->fitInto({160, 40});
           line->setPosition({120, y});
           t.board->addChild(line);
         }
       },
       LayoutFault::Kind::UnevenText, "\"Level 4\"", "\"Level 13 of 20\""},
      {"a text scaled down past reading", [](LayoutAuditTest& t) { t.name->setScale(0.4f); },
       LayoutFault::Kind::TextTooSmall, "\"Bombs\"", "a line of"},
      {"an icon drawn over a slider's end that the slider's focus frame cuts across",
       [](LayoutAuditTest& t) {
         // The icon covers 540 to 660 and the slider starts at 600, so the slider's focus frame
         // would run through the icon. No icon is set on the slider here, unlike in the test of
         // what is meant.
         t.back->setPosition({600, 380});
         t.addSlider({700, 380});
       },
       LayoutFault::Kind::FocusFrameCuts, "Slider", "MenuItemSprite[1]"},
  };
  for (const Case& c : cases) {
    // A fresh dialog for each case keeps one move from leaking into the next.
    build();
    c.move(*this);
    std::vector<LayoutFault> faults = audit();
    // This has to stop the test when it fails, since the checks after it read the first fault.
    ASSERT_EQ(faults.size(), 1u) << c.what;
    EXPECT_EQ(faults[0].kind, c.kind) << c.what;
    EXPECT_NE(faults[0].path.find(c.path), std::string::npos) << c.what << ": " << faults[0].path;
    EXPECT_NE(faults[0].otherPath.find(c.other), std::string::npos)
        << c.what << ": " << faults[0].otherPath;
    // The description has to name both nodes, or a failure report would not tell which two to look
    // at.
    std::string text = faults[0].describe();
    EXPECT_NE(text.find(faults[0].path), std::string::npos) << text;
    EXPECT_NE(text.find(faults[0].otherPath), std::string::npos) << text;
  }
}

TEST_F(LayoutAuditTest, WhatIsHiddenFittedOrMeantIsNotAFault) {
  // Unlike the cases above, the steps of this test build on one another in the same dialog. Here
  // the buttons overlap by 60 units, and only the declared pair excuses it.
  back->setPosition({600, 300});
  EXPECT_TRUE(
      audit({{"Menu", "MenuItemSprite[0]", "MenuItemSprite[1]", "a badge on a button"}}).empty());
  // Two ways of being unseen are tried together: the button, still overlapping, is made invisible,
  // and the label, far off the screen, is given zero opacity.
  back->setVisible(false);
  name->setPosition({2000, 60});
  name->setOpacity(0);
  EXPECT_TRUE(audit().empty());
  name->setPosition({100, 30});
  name->setOpacity(255);
  name->setString("Small bombs, a pack of three to blow up stones");
  name->setOverflow(eng::LabelOverflow::SHRINK);
  EXPECT_TRUE(audit().empty()) << "the text shrinks into its cell";
  back->setVisible(true);
  back->setPosition({600, 380});
  // The button and slider stand as in the focus frame case. Naming the button as the slider's icon
  // is the only difference, and it turns the fault into an intended layout.
  addSlider({700, 380})->setIcon(back);
  for (const LayoutFault& f : audit()) {
    ADD_FAILURE() << "the slider's frame takes its icon in: " << f.describe();
  }
}

TEST_F(LayoutAuditTest, EnglishLeftInTheVietnameseGameIsCaught) {
  struct Case {
    const char* text;
    bool english;
  };
  const Case cases[] = {
      {"Not enough Gems to exchange", true},
      {"Far West *", true},
      {"Chúc mừng!\nBạn đã mở chương mới\n 'Dark Mines *'", true},
      {"Chúc mừng!\nBạn đã mở chương mới\n 'Mỏ Tối *'", false},
      {"Không đủ ngọc để đổi", false},
      {"Màn 7", false},
      {"Ozzard", false},
      {"x 3", false},
      {"99999", false},
  };
  for (const Case& c : cases) {
    // Only this label's text changes between cases. The other label holds a number, which never
    // counts as English, so the result is one path or none. In the third case a single English
    // line among Vietnamese ones is enough.
    name->setString(c.text);
    std::vector<std::string> english = LayoutAudit::englishLeftIn(scene);
    EXPECT_EQ(english.size(), c.english ? 1u : 0u) << c.text;
  }
  name->setString("Not enough Gems to exchange");
  name->setVisible(false);
  EXPECT_TRUE(LayoutAudit::englishLeftIn(scene).empty()) << "a hidden label is not read";
}

TEST_F(LayoutAuditTest, TextDrawnCloseToTheColourOfItsGroundIsCaught) {
  auto hardToRead = [this] {
    // A frame has to run before the capture, or the picture would still show the text and colours
    // from before the change.
    run(Dt);
    SDL_Surface* frame = eng::Director::getInstance()->captureFrame();
    std::vector<std::string> faults =
        LayoutAudit::hardToRead(scene, frame, eng::Rect(0, 0, 1280, 768));
    SDL_FreeSurface(frame);
    return faults;
  };
  EXPECT_TRUE(hardToRead().empty()) << "white on the brown cell reads";
  // The dark red a missed target was once counted in, on the cell's brown.
  name->setTextColor(eng::Color4B(181, 23, 35, 255));
  std::vector<std::string> faults = hardToRead();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("\"Bombs\""), std::string::npos) << faults[0];
  // A purchase's burst played over the text hides it a moment, as meant.
  eng::Armature* burst = eng::Armature::create("burst");
  eng::Sprite* flash = picture(200, 60);
  flash->setPosition({100, 30});
  burst->addChild(flash);
  cell->addChild(burst, 5);
  // The text takes exactly the brown of the cell, the worst contrast there can be. The burst lies
  // above it and its flash covers the whole cell, so the empty result can come only from the burst
  // being excused.
  name->setTextColor(eng::Color4B(90, 60, 30, 255));
  EXPECT_TRUE(hardToRead().empty());
}

TEST_F(LayoutAuditTest, MissingPictureLinesAreCaught) {
  std::vector<std::string> log = {"SpriteFrameCache frame \"mua_vang_shop_coin.png\" not found",
                                  "HomeScene cashBonusDaily = 100",
                                  "TextureCache cannot load image \"x.png\""};
  // Matching lines come back whole and in the order they were logged.
  EXPECT_EQ(LayoutAudit::missingPictures(log), (std::vector<std::string>{log[0], log[2]}));
}

} // namespace
} // namespace ozz::test
