/*
 * Plays through the level selection map as a user would, with taps, drags, keys and the back key,
 * and checks which page shows, what has focus and where the map asks to go. Most cases set the
 * player record, call show() on the two-chapter map, act, step some frames and then look at the
 * view, its dialogs and the left list. The record decides the layout, so it is changed before
 * show(). One case clears the leave handler and goes through the real loading screen, and the last
 * compares live object counts over two visits.
 */
#include "scenes/SelectLevelScene.h"

#include "2d/Label.h"
#include "2d/Menu.h"
#include "armature/Armature.h"
#include "audio/AudioEngine.h"
#include "audio/SilentAudioBackend.h"
#include "input/FocusNavigator.h"
#include "scenes/ChapterKeysDialogView.h"
#include "scenes/LoadingScene.h"
#include "scenes/PageSliderBarView.h"
#include "scenes/SelectLevelFixture.h"
#include "scenes/SelectLevelView.h"
#include "scenes/level/LevelScene.h"
#include "shop/GameShopView.h"
#include "shop/InappView.h"
#include "support/DialogOf.h"
#include "widgets/Button.h"
#include "widgets/PageView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ozz {
namespace {

using test::makeTwoChapterMap;

class SelectLevelSceneTest : public test::SelectLevelFixture {
protected:
  // Level buttons carry their page index as tag, which separates them from the page's other
  // children. They come in child order, so front() and back() are the first and last to pop in.
  static std::vector<eng::Widget*> buttonsOf(SelectLevelView* view, int page) {
    std::vector<eng::Widget*> buttons;
    for (eng::Node* child : view->getPageView()->getPage(page)->getChildren()) {
      if (auto* button = dynamic_cast<eng::Widget*>(child);
          button != nullptr && child->getTag() == page) {
        buttons.push_back(button);
      }
    }
    return buttons;
  }

  // Level buttons are named by their number and the keys prompt by WarningName. A missing name
  // gives null, which tests use to show that the prompt is absent.
  static eng::Widget* buttonOf(SelectLevelView* view, int page, const std::string& name) {
    return dynamic_cast<eng::Widget*>(view->getPageView()->getPage(page)->getChildByName(name));
  }

  // The ring is an Armature added as a direct child of the button, so its presence is read from
  // the child's type.
  static bool hasRing(eng::Node* button) {
    for (eng::Node* child : button->getChildren()) {
      if (dynamic_cast<eng::Armature*>(child) != nullptr) {
        return true;
      }
    }
    return false;
  }

  // The relics lie on levels 4, 8, 13 and 17 of the first chapter and are unlocked in that order;
  // count must be 0 to 4. unlockRelics(3) leaves just level 17 missing.
  static void unlockRelics(int count) {
    const int relics[] = {4, 8, 13, 17};
    for (int k = 0; k < count; ++k) {
      IngameManager::getInstance()->unlockChapterItem(relics[k]);
    }
  }
};

TEST_F(SelectLevelSceneTest, StartPageFollowsTheHighestOpenLevel) {
  struct Case {
    int valid;
    int page;
  };
  // The expected page is (level - 1) / 20, held at 5: level 20 gives 0, 21 gives 1, and 200 would
  // give 9 but stays on the sixth page.
  for (Case c : {Case{1, 0}, Case{19, 0}, Case{20, 0}, Case{21, 1}, Case{40, 1}, Case{41, 2},
                 Case{120, 5}, Case{200, 5}}) {
    EXPECT_EQ(c.page, SelectLevelView::startPageFor(c.valid)) << "valid level " << c.valid;
  }
}

TEST_F(SelectLevelSceneTest, PagesAndButtonsAreLaidOutFromTheMap) {
  SelectLevelScene* scene = show(makeTwoChapterMap());
  SelectLevelView* view = scene->getSelectLevelView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view, scene->getChildByTag(SelectLevelScene::ViewTag));
  eng::PageView* pages = view->getPageView();
  ASSERT_EQ(2u, pages->getPageCount());
  // A drag has to pass this distance to turn the page; the drag test picks its lengths of 100 and
  // 150 on either side of it.
  EXPECT_FLOAT_EQ(128.0f, pages->getCustomScrollThreshold());
  EXPECT_EQ(0u, pages->getCurrentPageIndex());
  ASSERT_NE(view->getSlider(), nullptr);
  EXPECT_EQ(2, view->getSlider()->getPageCount());

  for (int page = 0; page < 2; ++page) {
    ASSERT_EQ(20u, buttonsOf(view, page).size());
    for (int k = 0; k < 20; ++k) {
      int level = page * 20 + k + 1;
      eng::Widget* button = buttonOf(view, page, std::to_string(level));
      ASSERT_NE(button, nullptr) << "level " << level;
      EXPECT_EQ(eng::Vec2(160.0f + 230.0f * static_cast<float>(k % 5),
                          150.0f + 140.0f * static_cast<float>(k / 5)),
                button->getPosition());
      // The shown page's buttons are on screen, the other's are hidden.
      EXPECT_EQ(page == 0, button->isVisible()) << "level " << level;
      // A Label child is the number. With the record at level 7 only button 5 has one: 6 and 7 are
      // open but not main, and 10, 15 and the rest are main but still locked.
      bool numbered = false;
      for (eng::Node* child : button->getChildren()) {
        numbered = numbered || dynamic_cast<eng::Label*>(child) != nullptr;
      }
      // Only open main levels carry their number.
      EXPECT_EQ(level % 5 == 0 && level <= 7, numbered) << "level " << level;
    }
  }
  // The next level to play stands above its neighbours.
  EXPECT_EQ(3, buttonOf(view, 0, "7")->getLocalZOrder());
  // The ring and the highest z-order go to the level to play next, 7 here; level 6, already
  // passed, sits one step lower.
  EXPECT_TRUE(hasRing(buttonOf(view, 0, "7")));
  EXPECT_EQ(2, buttonOf(view, 0, "6")->getLocalZOrder());
  // The prompt belongs to a player stopped at the end of the chapter, so at level 7 it must be
  // absent.
  EXPECT_EQ(nullptr, buttonOf(view, 0, SelectLevelView::WarningName));
}

TEST_F(SelectLevelSceneTest, TurningAPagePopsItsButtonsInOneAfterAnother) {
  IngameManager::getInstance()->setNowUserLevel(3);
  SelectLevelView* view = show(makeTwoChapterMap())->getSelectLevelView();
  ASSERT_NE(view, nullptr);
  view->getPageView()->setCurrentPageIndex(1);
  // The event is handed over directly, with no drag. The handler receives the page view but no
  // page number, so the index has to be set first.
  view->pageViewEvent(view->getPageView(), eng::PageView::EventType::TURNING);
  EXPECT_EQ(1, view->getShownPage());
  EXPECT_EQ(1, view->getSlider()->getSelectedIndex());
  std::vector<eng::Widget*> second = buttonsOf(view, 1);
  step(1);
  EXPECT_TRUE(second.front()->isVisible());
  // After one frame the first button is in and the last is not, which proves they are staggered
  // and not shown together.
  EXPECT_FALSE(second.back()->isVisible());
  seconds(1.0f);
  for (eng::Widget* button : second) {
    EXPECT_TRUE(button->isVisible()) << button->getName();
  }
  for (eng::Widget* button : buttonsOf(view, 0)) {
    EXPECT_FALSE(button->isVisible()) << button->getName();
  }
}

TEST_F(SelectLevelSceneTest, ADragOfATenthOfThePageTurnsIt) {
  SelectLevelView* view = show(makeTwoChapterMap())->getSelectLevelView();
  ASSERT_NE(view, nullptr);
  struct Case {
    float dragged;
    std::size_t page;
  };
  // From page 0: a short drag springs back, a longer one turns, back and forth.
  for (Case c : {Case{-100.0f, 0}, Case{-150.0f, 1}, Case{150.0f, 0}}) {
    eng::Director* director = eng::Director::getInstance();
    // The finger starts at y = 60, under the bottom row at y = 150, so the touch is aimed at the
    // page and not at a level.
    eng::Vec2 from(700.0f, 60.0f);
    director->injectTouchBegan(1, from);
    // Small steps, as a finger moves: the view starts dragging after a few points.
    int steps = static_cast<int>(std::fabs(c.dragged) / 5.0f);
    for (int k = 1; k <= steps; ++k) {
      director->injectTouchMoved(
          1, from + eng::Vec2(c.dragged * static_cast<float>(k) / static_cast<float>(steps), 0.0f));
      step(1);
    }
    director->injectTouchEnded(1, from + eng::Vec2(c.dragged, 0.0f));
    seconds(1.0f);
    EXPECT_EQ(c.page, view->getPageView()->getCurrentPageIndex()) << "dragged " << c.dragged;
    EXPECT_EQ(static_cast<int>(c.page), view->getShownPage());
    EXPECT_EQ(static_cast<int>(c.page), view->getSlider()->getSelectedIndex());
  }
  // A drag must not count as a tap on a level it passes.
  EXPECT_TRUE(left.empty());
}

// A player without a finger reaches every chapter: the page keys turn the page,
// and so does an arrow past the page's last column; the focus comes along onto
// the row it was on, at once, while the page still slides in.
TEST_F(SelectLevelSceneTest, KeysTurnThePagesAndTheFocusFollows) {
  using eng::KeyCode;
  SelectLevelScene* scene = show(makeTwoChapterMap());
  SelectLevelView* view = scene->getSelectLevelView();
  ASSERT_NE(view, nullptr);
  eng::FocusNavigator* navigator = eng::Director::getInstance()->getFocusNavigator();
  struct Case {
    KeyCode key;
    int page;
    const char* focused;
  };
  // Levels run five to a row from the bottom left; rows are 140 apart.
  const Case cases[] = {
      {KeyCode::KEY_PAGE_DOWN, 1, "31"}, // no focus yet: the row nearest the middle
      {KeyCode::KEY_PAGE_UP, 0, "15"},     {KeyCode::KEY_UP_ARROW, 0, "20"},
      {KeyCode::KEY_RIGHT_ARROW, 1, "36"}, {KeyCode::KEY_RIGHT_ARROW, 1, "37"},
      {KeyCode::KEY_LEFT_ARROW, 1, "36"},  {KeyCode::KEY_LEFT_ARROW, 0, "20"},
      {KeyCode::KEY_PAGE_UP, 0, "20"},     {KeyCode::KEY_PAGE_DOWN, 1, "36"},
      {KeyCode::KEY_PAGE_DOWN, 1, "36"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.key)) + " to " + c.focused);
    eng::Director::getInstance()->injectKey(c.key, true);
    eng::Director::getInstance()->injectKey(c.key, false);
    step(1);
    EXPECT_EQ(c.page, view->getShownPage());
    EXPECT_EQ(c.page, view->getSlider()->getSelectedIndex());
    eng::Node* focused = navigator->getFocusTarget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(c.focused, focused->getName());
    EXPECT_TRUE(focused->isVisible());
  }
  seconds(1.0f);
  // When the slide has ended, the root scene's focus must have settled on the same button that was
  // the target while it moved.
  EXPECT_EQ(buttonOf(view, 1, "36"), navigator->getFocused(scene->getParent()));
  EXPECT_TRUE(left.empty());
}

// A player quick on the keys: Enter just after a page turn opens the focused level
// though its page is still sliding in.
TEST_F(SelectLevelSceneTest, EnterOpensTheFocusedLevelWhileItsPageSlidesIn) {
  IngameManager* record = IngameManager::getInstance();
  record->setNowUserChapter(2);
  // Level 25 in chapter 2 opens the map on page 1, so Page Up has a page to turn back to.
  record->setNowUserLevel(25);
  SelectLevelView* view = show(makeTwoChapterMap())->getSelectLevelView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(1, view->getShownPage());
  eng::Director* director = eng::Director::getInstance();
  // Both keys go in before a single frame is stepped. Page Up puts the focus on 15, the last
  // column of the row nearest the middle, and Enter must open that level, not one from the page
  // just left.
  for (eng::KeyCode key : {eng::KeyCode::KEY_PAGE_UP, eng::KeyCode::KEY_ENTER}) {
    director->injectKey(key, true);
    director->injectKey(key, false);
  }
  step(1);
  EXPECT_EQ(0, view->getShownPage());
  ASSERT_EQ(std::vector<LoadingType>{LoadingType::Level}, left);
  EXPECT_EQ(15, record->getNowLevel());
}

// With the chapter keys dialog in front, the keys move about the dialog, not the map.
TEST_F(SelectLevelSceneTest, PageKeysLeaveTheMapAloneUnderADialog) {
  // Level 21 with the record still in chapter 1 and no relics: the player is held at the end of
  // the first chapter, so the map opens on page 0.
  IngameManager::getInstance()->setNowUserLevel(21);
  SelectLevelScene* scene = show(makeTwoChapterMap());
  SelectLevelView* view = scene->getSelectLevelView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(0, view->getShownPage());
  // Opens the dialog directly; the half second after it lets the dialog come in before keys are
  // sent.
  scene->selectWarningButton();
  seconds(0.5f);
  for (eng::KeyCode key : {eng::KeyCode::KEY_PAGE_DOWN, eng::KeyCode::KEY_RIGHT_ARROW,
                           eng::KeyCode::KEY_RIGHT_ARROW}) {
    eng::Director::getInstance()->injectKey(key, true);
    eng::Director::getInstance()->injectKey(key, false);
    step(1);
  }
  EXPECT_EQ(0, view->getShownPage());
  auto* dialog = test::dialogOf<ChapterKeysDialogView>(scene);
  ASSERT_NE(dialog, nullptr);
  eng::Node* focused = eng::Director::getInstance()->getFocusNavigator()->getFocusTarget();
  ASSERT_NE(focused, nullptr);
  bool inDialog = false;
  // The focus may be deep inside the dialog, so its parents are walked up to see whether the
  // dialog is one of them.
  for (eng::Node* n = focused; n != nullptr; n = n->getParent()) {
    inDialog = inDialog || n == dialog;
  }
  EXPECT_TRUE(inDialog) << focused->getName();
}

TEST_F(SelectLevelSceneTest, APlayerPastChapterOneStartsOnPageTwo) {
  IngameManager* record = IngameManager::getInstance();
  // The chapter has to move as well as the level: at level 21 with the chapter left at 1, the map
  // still opens on page 0.
  record->setNowUserChapter(2);
  record->setNowUserLevel(21);
  SelectLevelView* view = show(makeTwoChapterMap())->getSelectLevelView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(1u, view->getPageView()->getCurrentPageIndex());
  EXPECT_EQ(1, view->getShownPage());
  // Gives the second page's buttons time to pop in, since they are shown one after another.
  seconds(1.5f);
  EXPECT_TRUE(buttonOf(view, 1, "21")->isVisible());
  EXPECT_TRUE(buttonOf(view, 1, "21")->isTouchEnabled());
  EXPECT_FALSE(buttonOf(view, 0, "1")->isVisible());
}

TEST_F(SelectLevelSceneTest, AnOpenLevelOpensOnceAndALockedOneNotAtAll) {
  // The fixture installs no audio backend, so this test brings its own. The raw pointer is kept
  // for reading the effects and is valid until the engine is destroyed at the end.
  auto backend = std::make_unique<eng::SilentAudioBackend>();
  eng::SilentAudioBackend* audio = backend.get();
  eng::AudioEngine::getInstance()->setBackend(std::move(backend));
  SelectLevelView* view = show(makeTwoChapterMap())->getSelectLevelView();
  ASSERT_NE(view, nullptr);
  // The engine hands the backend the sound's full path.
  auto playing = [audio](const std::string& name) {
    for (const auto& [id, effect] : audio->getEffects()) {
      if (effect.path.ends_with(name)) {
        return true;
      }
    }
    return false;
  };
  // A locked level says so: a shake and a sound, and the map stays.
  for (const char* locked : {"8", "20"}) {
    SCOPED_TRACE(locked);
    eng::Widget* button = buttonOf(view, 0, locked);
    // Clears the sounds first, so the one found after the tap belongs to this button and not to
    // the one before.
    audio->stopAllEffects();
    tap(button);
    EXPECT_TRUE(playing(SelectLevelView::LockedSound));
    // tap() steps one frame, which is enough for the shake to have turned the button.
    EXPECT_NE(button->getRotation(), 0.0f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(button->getRotation(), 0.0f) << "the shake ends where it began";
  }
  EXPECT_TRUE(left.empty());
  EXPECT_FALSE(view->isLevelChosen());

  tap(buttonOf(view, 0, "5"));
  // Level 6 is open too, but level 5 is already chosen: the second tap must neither add a
  // destination nor change the level.
  tap(buttonOf(view, 0, "6"));
  ASSERT_EQ(std::vector<LoadingType>{LoadingType::Level}, left);
  EXPECT_EQ(5, IngameManager::getInstance()->getNowLevel());
  EXPECT_EQ(LoadingType::Level, IngameManager::getInstance()->getLoadingType());
  EXPECT_EQ(1u, count("event Select Level/Click/Level 5/1"));
  // The engine is shared, so it is destroyed with its backend to keep both from reaching the next
  // test. The audio pointer is dead after this.
  eng::AudioEngine::destroyInstance();
}

TEST_F(SelectLevelSceneTest, MissingRelicsShowTheKeysPromptAndItsDialog) {
  IngameManager* record = IngameManager::getInstance();
  record->setNowUserLevel(21);
  // Unlocks 4, 8 and 13, so 17 is the one relic still to be found.
  unlockRelics(3);
  SelectLevelScene* scene = show(makeTwoChapterMap());
  SelectLevelView* view = scene->getSelectLevelView();
  ASSERT_NE(view, nullptr);
  // Level 20 is as far as the player may go, without the ring: the prompt shows instead.
  EXPECT_EQ(0u, view->getPageView()->getCurrentPageIndex());
  eng::Widget* prompt = buttonOf(view, 0, SelectLevelView::WarningName);
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->isTouchEnabled());
  eng::Node* last = buttonOf(view, 0, "20");
  EXPECT_EQ(3, last->getLocalZOrder());
  EXPECT_FALSE(hasRing(last));
  // Level 20 stands in the upper half, so the prompt hangs below it.
  EXPECT_LT(prompt->getPositionY(), last->getPositionY());
  // With the anchor at its top middle the prompt's position is its upper edge, so it extends
  // downwards, away from the button above it.
  EXPECT_EQ(eng::Vec2(0.5f, 1.0f), prompt->getAnchorPoint());

  tap(prompt);
  auto* dialog = test::dialogOf<ChapterKeysDialogView>(scene);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(10, dialog->getLocalZOrder());
  EXPECT_TRUE(left.empty());
  EXPECT_EQ((std::vector<int>{4, 8, 13, 17}), dialog->getRelicLevels());
  ASSERT_EQ(4u, dialog->getLevelButtons().size());
  std::vector<bool> enabled;
  for (eng::MenuItem* button : dialog->getLevelButtons()) {
    enabled.push_back(button->isEnabled());
  }
  // A button is enabled only where the relic is missing, so with 4, 8 and 13 found just the one
  // for level 17 can be pressed.
  EXPECT_EQ((std::vector<bool>{false, false, false, true}), enabled);

  seconds(0.5f);
  // The dialog is a shortcut to the missing relic: its button opens level 17 straight away.
  tap(dialog->getLevelButtons()[3]);
  ASSERT_EQ(std::vector<LoadingType>{LoadingType::Level}, left);
  EXPECT_EQ(17, record->getNowLevel());
}

TEST_F(SelectLevelSceneTest, WithAllRelicsThereIsNoPromptAndTheRingMarksTheLastLevel) {
  IngameManager::getInstance()->setNowUserLevel(21);
  // The fourth relic is the one difference from the test before. The record is still in chapter 1,
  // so the mark stays on that chapter's last level, 20.
  unlockRelics(4);
  SelectLevelView* view = show(makeTwoChapterMap())->getSelectLevelView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(nullptr, buttonOf(view, 0, SelectLevelView::WarningName));
  EXPECT_TRUE(hasRing(buttonOf(view, 0, "20")));
}

TEST_F(SelectLevelSceneTest, TheKeysDialogClosesOnItsButtonAndTakesOnePress) {
  IngameManager::getInstance()->setNowUserLevel(21);
  // Only the relic of level 4 is found, so the second button, for level 8, would work if the
  // dialog still took presses.
  unlockRelics(1);
  SelectLevelScene* scene = show(makeTwoChapterMap());
  scene->selectWarningButton();
  auto* dialog = test::dialogOf<ChapterKeysDialogView>(scene);
  ASSERT_NE(dialog, nullptr);
  seconds(0.5f);
  // Both presses come with no frame between them, so the second arrives while the dialog is
  // closing. The first must win, or the map would leave for level 8.
  dialog->getActionButton()->activate();
  dialog->getLevelButtons()[1]->activate();
  EXPECT_TRUE(left.empty());
  seconds(0.5f);
  EXPECT_EQ(nullptr, scene->getChildByTag(SelectLevelScene::DialogTag));
  // The map view is the only child left, so the dialog has taken its dimmed backdrop with it.
  EXPECT_EQ(1u, scene->getChildren().size());
}

TEST_F(SelectLevelSceneTest, HomeButtonAndBackKeyGoHome) {
  SelectLevelView* view = show(makeTwoChapterMap())->getSelectLevelView();
  ASSERT_NE(view, nullptr);
  pressBack();
  EXPECT_EQ(std::vector<LoadingType>{LoadingType::Home}, left);
  // Leaving with the back key is recorded as a click on HomeBtn, the same action as far as the
  // host can tell.
  EXPECT_EQ(1u, count("event Select Level/Click/HomeBtn/1"));
}

TEST_F(SelectLevelSceneTest, BackKeyClosesTheStoreThenTheShopThenGoesHome) {
  SelectLevelScene* scene = show(makeTwoChapterMap());
  scene->clickShopBtn();
  ASSERT_TRUE(scene->isShopOpen());
  // The store opens on top of the shop, so there are now two layers for the back key to close, one
  // press each.
  scene->createIAPLayer();
  ASSERT_TRUE(scene->isStoreOpen());
  step(20);

  pressBack();
  // The store counts as closed on the press itself, while its node and the dimmer stay until their
  // closing animation ends; hence the wait before looking for the tags.
  EXPECT_FALSE(scene->isStoreOpen());
  EXPECT_TRUE(scene->isShopOpen());
  EXPECT_NE(nullptr, scene->getGameShopView());
  seconds(0.5f);
  EXPECT_EQ(nullptr, scene->getChildByTag(SelectLevelScene::StoreTag));
  EXPECT_EQ(nullptr, scene->getChildByTag(SelectLevelScene::DimmerTag));

  pressBack();
  EXPECT_FALSE(scene->isShopOpen());
  EXPECT_EQ(nullptr, scene->getGameShopView());
  // The map view is absent while the shop is open, so closing the shop has to bring one back.
  EXPECT_NE(nullptr, scene->getSelectLevelView());
  EXPECT_TRUE(left.empty());

  pressBack();
  EXPECT_EQ(std::vector<LoadingType>{LoadingType::Home}, left);
}

// The back key closes the dialog in front and leaves the screen under it as it was;
// only a second press goes on (out of the shop, or home from the bare map).
TEST_F(SelectLevelSceneTest, BackKeyClosesTheOpenDialogFirst) {
  struct Case {
    const char* name;
    bool inShop;
    std::function<void(SelectLevelScene*)> open;
  };
  const Case cases[] = {
      {"chapter keys", false, [](SelectLevelScene* scene) { scene->selectWarningButton(); }},
      {"confirmation", true,
       [](SelectLevelScene* scene) {
         scene->clickShopBtn();
         scene->createConfirmDialog(ConfirmType::NotEnoughCashToBuy);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case ends by going home, which would otherwise still be in the list when the
    // second one checks that it is empty.
    left.clear();
    IngameManager::getInstance()->setNowUserLevel(21);
    unlockRelics(1);
    SelectLevelScene* scene = show(makeTwoChapterMap());
    // The scene is on screen before open() runs, so each case can start from the bare map and go
    // into the shop if it needs to.
    c.open(scene);
    ASSERT_NE(nullptr, scene->getChildByTag(SelectLevelScene::DialogTag));
    seconds(0.5f);

    pressBack();
    seconds(0.5f);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(nullptr, scene->getChildByTag(SelectLevelScene::DialogTag));
    EXPECT_EQ(nullptr, scene->getChildByTag(SelectLevelScene::DimmerTag));
    EXPECT_EQ(c.inShop, scene->isShopOpen());
    // The shop takes the place of the map view, so exactly one of the two exists at this point.
    EXPECT_EQ(c.inShop, scene->getSelectLevelView() == nullptr);

    // In the shop this press only closes the shop, so nothing is recorded; from the bare map it
    // goes home.
    pressBack();
    EXPECT_EQ(c.inShop ? std::vector<LoadingType>{} : std::vector<LoadingType>{LoadingType::Home},
              left);
  }
}

TEST_F(SelectLevelSceneTest, BackKeyStillWorksAfterTheShopAndStoreClosedOnTheirButtons) {
  SelectLevelScene* scene = show(makeTwoChapterMap());
  scene->clickShopBtn();
  // Fetched before the store opens and used again after it closes: the store lies over the shop
  // and must not replace it.
  GameShopView* shop = scene->getGameShopView();
  ASSERT_NE(shop, nullptr);
  scene->createIAPLayer();
  auto* store = dynamic_cast<InappView*>(scene->getChildByTag(SelectLevelScene::StoreTag));
  ASSERT_NE(store, nullptr);
  // Waits for the store to finish coming in, so the tap meets the close button where it rests.
  seconds(0.3f);
  tap(store->getCloseButton());
  seconds(0.5f);
  EXPECT_FALSE(scene->isStoreOpen());
  tap(shop->getCloseButton());
  EXPECT_FALSE(scene->isShopOpen());
  ASSERT_NE(nullptr, scene->getSelectLevelView());

  // One press must go straight home. If a layer closed by its button were still taking the back
  // key, left would stay empty.
  pressBack();
  EXPECT_EQ(std::vector<LoadingType>{LoadingType::Home}, left);
}

// Looks only at the direct children of the running scene. During a fade that scene is the
// transition itself, so this gives null until the fade is over, and callers wait long enough
// first.
template <typename T>
T* runningLayer() {
  eng::Scene* running = eng::Director::getInstance()->getRunningScene();
  if (running == nullptr) {
    return nullptr;
  }
  for (eng::Node* child : running->getChildren()) {
    if (auto* layer = dynamic_cast<T*>(child)) {
      return layer;
    }
  }
  return nullptr;
}

TEST_F(SelectLevelSceneTest, TheLoadingSceneBringsTheMapAndTheMapOpensALevelThroughIt) {
  // Removes the fixture's recording handler, so that leaving the map really changes the screen.
  SelectLevelScene::setLeaveHandler({});
  // The loading screen reads its destination from the record, so the type has to be set before the
  // scene is created.
  IngameManager::getInstance()->setLoadingType(LoadingType::SelectLevel);
  eng::Director::getInstance()->runWithScene(LoadingScene::createScene());
  // Covers the loading screen and the fade that follows it; the map is found only when both are
  // done.
  seconds(4.0f);
  auto* map = runningLayer<SelectLevelScene>();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->getSelectLevelView(), nullptr);
  // This map comes from the game's own data and not from makeTwoChapterMap(), so it has six pages
  // instead of two.
  EXPECT_EQ(6u, map->getSelectLevelView()->getPageView()->getPageCount());

  map->selectLevel(3);
  // The map's scene is replaced in this time, so the map pointer must not be used afterwards.
  seconds(5.0f);
  auto* level = runningLayer<LevelScene>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(3, IngameManager::getInstance()->getNowLevel());
  EXPECT_NE(level->getLevel(), nullptr);
}

TEST_F(SelectLevelSceneTest, NothingOfTheSceneOutlivesIt) {
  IngameManager::getInstance()->setNowUserLevel(21);
  unlockRelics(2);
  // The first visit fills the caches; a second one must leave no more behind.
  std::vector<long> live;
  // Both visits go through the same steps, opening and closing the dialog, the shop and the store,
  // so a difference in the counts can only be something that piles up.
  for (int visit = 0; visit < 2; ++visit) {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/select_level0.plist");
    SelectLevelScene* scene = show(makeTwoChapterMap());
    scene->selectWarningButton();
    seconds(0.5f);
    scene->chapterKeysDialogClickedCancelButton();
    scene->clickShopBtn();
    scene->createIAPLayer();
    seconds(0.5f);
    scene->closeIAPLayer();
    scene->closeGameShopView();
    seconds(0.5f);
    eng::Director::getInstance()->reset();
    // Cleared after the director has released the scene; objects still waiting in the pool would
    // otherwise be counted as live.
    eng::AutoreleasePool::getInstance()->clear();
    live.push_back(eng::Ref::getLiveCount());
  }
  // The counts are compared with each other and not with zero, because caches rightly keep some
  // objects after a visit.
  EXPECT_EQ(live[0], live[1]);
}

} // namespace
} // namespace ozz
