/*
 * Builds the paged level map and turns taps, page turns and keys into calls on the delegate. Setup
 * reads the player's progress, makes one page per chapter and shows the page of the highest open
 * level. Each level button carries its level as its name and its page index as its tag; the tag is
 * how buttons are hidden, popped in and found for the keys. _shownPage ties touch and keys
 * together, since both ways of turning end in displayButtonOnPage. After a level is chosen,
 * _levelChosen shuts out further level taps and arrow keys.
 */
#include "scenes/SelectLevelView.h"

#include "2d/Director.h"
#include "2d/Label.h"
#include "2d/Menu.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "actions/DelayTime.h"
#include "actions/EaseInOut.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureDataManager.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "core/IngameManager.h"
#include "data/SelectLevel.h"
#include "input/Event.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "input/FocusNavigator.h"
#include "scenes/PageSliderBarView.h"
#include "scenes/SelectLevelDelegate.h"
#include "spine/SkeletonAnimation.h"
#include "ui/BouncingMenuItem.h"
#include "widgets/Button.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace ozz {

namespace {

constexpr float PageWidth = 1280.0f;
constexpr float PageHeight = 768.0f;
constexpr float TurnThreshold = 0.1f;
constexpr float PopInterval = 0.05f;
// The pop-in and the shake need different tags, so that stopping one on a button leaves the other
// running.
constexpr int PopActionTag = 71;

constexpr int ShakeActionTag = 702;

void playButtonSound() {
  eng::AudioEngine::getInstance()->playEffect("sounds/button.mp3");
}

// May return null when the armature cannot be made, so callers test the result.
eng::Armature* loopingArmature(const char* name) {
  eng::Armature* armature = eng::Armature::create(name);
  if (armature != nullptr && armature->getAnimation() != nullptr) {
    armature->getAnimation()->playWithIndex(0, -1, 1);
  }
  return armature;
}

} // namespace

SelectLevelView* SelectLevelView::create(SelectLevel* model, SelectLevelDelegate* delegate) {
  return eng::createCounted<SelectLevelView>(model, delegate);
}

// Gives the zero-based page of a level. With N levels per chapter, level N divides to 1 and is
// taken back to 0, while N + 1 stays on page 1. Level 0 would give -1, which the clamp lifts to 0.
int SelectLevelView::startPageFor(int validLevel) {
  int page = validLevel / SelectLevel::LevelsPerChapter;
  if (validLevel % SelectLevel::LevelsPerChapter == 0) {
    page -= 1;
  }
  return std::clamp(page, 0, LastStartPage);
}

bool SelectLevelView::selfInit(SelectLevel* model, SelectLevelDelegate* delegate) {
  // The model and delegate are required: later code uses both without testing them again.
  if (model == nullptr || delegate == nullptr || !BaseLayer::selfInit()) {
    return false;
  }
  _model = model;
  _delegate = delegate;
  IngameManager* record = IngameManager::getInstance();
  int valid = record->getValidUserLevel();
  // Kept for touchEvent, which compares each tapped level with it.
  _validLevel = valid;
  int userLevel = record->getNowUserLevel();
  int userChapter = record->getNowUserChapter();
  record->setNowUserChapterShowDialog(userChapter);

  eng::Vec2 centre =
      _visibleOrigin + eng::Vec2(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f);
  if (eng::Sprite* background = eng::Sprite::create(
          "select_level_bg.png", eng::Rect(0.0f, 0.0f, _visibleSize.width, _visibleSize.height))) {
    background->setPosition(centre);
    addChild(background, 0);
  }

  eng::ArmatureDataManager* armatures = eng::ArmatureDataManager::getInstance();
  // Loaded before the pages are built, because buildPage creates the ring and the finger from
  // these files.
  armatures->addArmatureFileInfo("cicle_select/cicle_select.ExportJson");
  armatures->addArmatureFileInfo("tut_finger/tut_finger.ExportJson");

  // One handler serves both buttons; selectedMenuItem tells them apart by the sender's address.
  auto onMenu = [this](eng::Ref* sender) { selectedMenuItem(sender); };
  BouncingMenuItem* shop = BouncingMenuItem::createButton("btn_shop.png", onMenu);
  BouncingMenuItem* home = BouncingMenuItem::createButton("btn_home.png", onMenu);
  if (shop == nullptr || home == nullptr) {
    return false;
  }
  float top = _visibleOrigin.y + _visibleSize.height;
  eng::Size shopSize = shop->getContentSize();
  shop->setPosition(_visibleOrigin.x + _visibleSize.width - 0.55f * shopSize.width,
                    top - 0.55f * shopSize.height);
  eng::Size homeSize = home->getContentSize();
  home->setPosition(_visibleOrigin.x + 0.55f * homeSize.width, top - 0.55f * homeSize.width);
  _shopButton = shop;
  _homeButton = home;
  eng::Menu* menu = eng::Menu::create(home, shop);
  menu->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
  menu->setPosition(0.0f, 0.0f);
  addChild(menu, 11, MenuTag);

  _pageView = eng::PageView::create();
  _pageView->setContentSize(eng::Size(PageWidth, PageHeight));
  // Centres the fixed-width page: a visible width of 1640 gives 820 - 640 = 180, and 1280 gives 0.
  _pageView->setPosition(_visibleSize.width * 0.5f - PageWidth / 2.0f, 0.0f);
  int pages = static_cast<int>(_model->getChapterList().size());
  for (int i = 0; i < pages; ++i) {
    _pageView->addPage(buildPage(i, valid, userLevel, userChapter));
  }
  // A tenth of the page, 128 units, is the drag distance set for turning it.
  _pageView->setCustomScrollThreshold(TurnThreshold * PageWidth);
  _pageView->addEventListener(
      [this](eng::Ref* sender, eng::PageView::EventType type) { pageViewEvent(sender, type); });
  addChild(_pageView, 2, PageViewTag);

  int start = startPageFor(valid);
  if (pages > 0) {
    // The start page comes from the level alone, so it is held to the pages that exist: with three
    // chapters a start of 3 becomes 2.
    start = std::min(start, pages - 1);
    if (PageSliderBarView* slider = PageSliderBarView::create(pages)) {
      slider->setPosition(0.435f * _visibleSize.width, 25.0f);
      addChild(slider, 3, SliderTag);
      slider->setSelectedAtIndex(start);
    }
    _pageView->setCurrentPageIndex(static_cast<std::size_t>(start));
    // Starts the pop-in on the first page shown; later pages get theirs through pageViewEvent.
    displayButtonOnPage(start);
  }

  eng::EventListenerKeyboard* keys = eng::EventListenerKeyboard::create();
  // A press used here is stopped, so that no listener further on moves the focus a second time for
  // the same key.
  keys->onKeyPressed = [this](eng::KeyCode key, eng::Event* event) {
    if (keyPressed(key)) {
      event->stopPropagation();
    }
  };
  keys->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) {
    if (key == eng::KeyCode::KEY_ENTER && pressSlidingFocus()) {
      event->stopPropagation();
    }
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                             this);

  // Runs whenever the view is built, so returning from the shop also silences what was playing and
  // starts the map's music again.
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->stopAllEffects();
  audio->stopBackgroundMusic();
  audio->playBackgroundMusic("sounds/music_loop4.ogg", true);
  return true;
}

// Builds one chapter's page: background, stars, level buttons and, where the player is held up for
// keys, the prompt. Pages count from 0 and chapters from 1, hence index + 1.
eng::Node* SelectLevelView::buildPage(int index, int validLevel, int userLevel, int userChapter) {
  int chapter = index + 1;
  eng::Node* page = eng::Node::create();
  page->setContentSize(eng::Size(PageWidth, PageHeight));

  eng::SkeletonAnimation* background = eng::SkeletonAnimation::createWithJsonFile(
      SelectLevel::getSpineBgJsonByIndex(chapter), SelectLevel::getSpineBgAtlasByIndex(chapter));
  // The first and fourth backgrounds are played by the animation name "effect", the others by
  // "animation".
  background->setAnimation(0, (index == 0 || index == 3) ? "effect" : "animation", true);
  background->setPosition(PageWidth / 2.0f, PageHeight / 2.0f);
  page->addChild(background, 0);

  if (eng::Sprite* star = eng::Sprite::create("hardstar.png")) {
    star->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    star->setPosition(0.65f * PageWidth, PageHeight);
    page->addChild(star, 1);
    // From the fourth chapter on a second star hangs one star width to the right of the first:
    // with a star 100 wide, at 832 and 932.
    if (index >= 3) {
      if (eng::Sprite* second = eng::Sprite::create("hardstar.png")) {
        second->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
        second->setPosition(star->getPosition() + eng::Vec2(star->getContentSize().width, 0.0f));
        page->addChild(second, 1);
      }
    }
  }

  IngameManager* record = IngameManager::getInstance();
  // True when the player's level has passed the end of this chapter but the chapter's items are
  // still short. With N levels per chapter, a player in chapter 2 needs a level above 2N. As the
  // chapter must be the player's own, at most one page gets the prompt.
  bool keysPrompt = chapter == userChapter && userLevel > SelectLevel::LevelsPerChapter * chapter &&
                    !record->didCollectEnoughChapterItems(chapter);

  eng::Node* lastButton = nullptr;
  for (SelectLevelItem* item : _model->getSelectLevelItemListOfChapter(chapter)) {
    int level = item->getID();
    eng::Button* button =
        eng::Button::create(item->getPathOfNormalImg(), item->getPathOfSelectedImg());
    // A missing picture costs only its own level; the rest of the page is still built.
    if (button == nullptr) {
      eng::Log::print("SelectLevelView no picture for the button of level %d", level);
      continue;
    }
    // The name is the only place the button keeps its level; touchEvent turns it back into a
    // number.
    button->setName(std::to_string(level));
    button->setPosition(item->getPointOnMap());
    bool open = level <= validLevel;
    // Only open main levels show a number; locked ones and other types have just their picture.
    if (item->getType() == SelectLevelType::Main && open) {
      eng::Label* number =
          eng::Label::createWithTTF(std::to_string(level), "fonts/BAUHAUHB.TTF", 44.0f);
      eng::Size size = button->getContentSize();
      number->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
      number->fitInto(eng::Size(0.8f * size.width, 0.0f));
      number->setPosition(0.5f * size.width, 0.7f * size.height);
      button->addChild(number, 10);
    }
    // A locked level takes the tap too, to say that it is locked.
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        [this](eng::Ref* sender, eng::Widget::TouchEventType type) { touchEvent(sender, type); });
    button->setVisible(index == _shownPage);
    // The page index as tag separates buttons from the background and stars, which are added
    // without one. Hiding, popping in and key focus all rely on it.
    page->addChild(button, 2, index);
    // The highest open level is drawn over its neighbours and is where the focus navigator starts.
    if (level == validLevel) {
      button->setLocalZOrder(3);
      eng::Director::getInstance()->getFocusNavigator()->setStartingButton(button);
      // The ring is left out on the page with the keys prompt, which has its own pointing finger.
      if (!keysPrompt) {
        if (eng::Armature* ring = loopingArmature("cicle_select")) {
          eng::Size size = button->getContentSize();
          ring->setPosition(size.width / 2.0f, size.height / 2.0f);
          ring->setScale(item->getType() == SelectLevelType::Main ? 1.25f : 1.0f);
          button->addChild(ring, -1);
        }
      }
    }
    // Ends as the last button actually made, so the prompt has a real button to stand beside even
    // if later pictures were missing.
    lastButton = button;
  }
  if (keysPrompt && lastButton != nullptr) {
    addKeysPrompt(page, lastButton, index);
  }
  return page;
}

// Places the prompt on the side of the last button that has more room. With a visible height of
// 768 and a button 100 high, one at y 200 gets the prompt above it at 260, and one at 600 gets it
// below at 540.
void SelectLevelView::addKeysPrompt(eng::Node* page, eng::Node* lastButton, int index) {
  eng::Button* prompt =
      eng::Button::create("select_level/keys_" + std::to_string(index + 1) + ".png");
  if (prompt == nullptr) {
    return;
  }
  prompt->setName(WarningName);
  eng::Vec2 at = lastButton->getPosition();
  float lastHeight = lastButton->getContentSize().height;
  bool above = at.y <= _visibleSize.height / 2.0f;
  float direction = above ? 1.0f : -1.0f;
  // The anchor is the edge facing the button, so the prompt grows away from it whatever its
  // height.
  prompt->setAnchorPoint(eng::Vec2(0.5f, above ? 0.0f : 1.0f));
  prompt->setPosition(at.x, at.y + direction * 0.6f * lastHeight);
  prompt->setTouchEnabled(true);
  prompt->addTouchEventListener(
      [this](eng::Ref* sender, eng::Widget::TouchEventType type) { touchEvent(sender, type); });
  prompt->setVisible(index == _shownPage);
  // Tagged like the level buttons, so it hides, pops in and takes key focus together with them.
  page->addChild(prompt, 3, index);

  if (eng::Armature* finger = loopingArmature("tut_finger")) {
    eng::Size size = prompt->getContentSize();
    finger->setScale(0.5f);
    finger->setRotation(-45.0f);
    // Puts the finger on the far side from the button: for a prompt 80 high, at 120 when above and
    // at -40 when below.
    finger->setPosition(size.width / 2.0f, (above ? 1.5f : -0.5f) * size.height);
    prompt->addChild(finger, 1);
  }

  // The turns add up to zero (2 - 4 + 4 - 4 + 4 - 2), so the prompt does not drift as the cycle
  // repeats. A cycle is 1.2 seconds of wobble and 2 seconds of rest.
  prompt->runAction(eng::RepeatForever::create(
      eng::Sequence::create(eng::RotateBy::create(0.2f, 2.0f), eng::RotateBy::create(0.2f, -4.0f),
                            eng::RotateBy::create(0.2f, 4.0f), eng::RotateBy::create(0.2f, -4.0f),
                            eng::RotateBy::create(0.2f, 4.0f), eng::RotateBy::create(0.2f, -2.0f),
                            eng::DelayTime::create(2.0f))));
  // A separate action, so the two-second pulse runs at its own pace beside the wobble.
  prompt->runAction(eng::RepeatForever::create(
      eng::Sequence::create(eng::EaseInOut::create(eng::ScaleTo::create(1.0f, 1.1f), 1.5f),
                            eng::EaseInOut::create(eng::ScaleTo::create(1.0f, 1.0f), 1.5f))));
}

PageSliderBarView* SelectLevelView::getSlider() const {
  return dynamic_cast<PageSliderBarView*>(getChildByTag(SliderTag));
}

// Hides the buttons of the page being left and pops in those of the new one. Asking for the page
// already shown does nothing, so repeated events for one turn do not restart the pop-in.
void SelectLevelView::displayButtonOnPage(int page) {
  if (page == _shownPage || _pageView == nullptr) {
    return;
  }
  if (eng::Node* previous = _pageView->getPage(static_cast<std::size_t>(_shownPage))) {
    for (eng::Node* child : previous->getChildren()) {
      if (child->getTag() == _shownPage) {
        // A button still waiting for its turn would show itself after being hidden, so its pending
        // action is stopped first.
        child->stopAllActionsByTag(PopActionTag);
        child->setVisible(false);
      }
    }
  }
  if (eng::Node* next = _pageView->getPage(static_cast<std::size_t>(page))) {
    int k = 0;
    for (eng::Node* child : next->getChildren()) {
      if (child->getTag() != page) {
        continue;
      }
      // Button k waits 0.05 * k seconds: the first shows after no delay, the eleventh after half a
      // second. Only tagged buttons raise k, so the background and stars leave no gap.
      eng::Action* pop = eng::Sequence::create(
          eng::DelayTime::create(PopInterval * static_cast<float>(k)), eng::Show::create());
      pop->setTag(PopActionTag);
      child->runAction(pop);
      ++k;
    }
  }
  // Changed last, because the hiding loop above still needs the old page.
  _shownPage = page;
}

void SelectLevelView::setVisibleNode(eng::Node* node) {
  if (node != nullptr) {
    node->setVisible(true);
  }
}

// Reached both from the page view's own event and directly from turnPage; it brings the slider and
// the buttons in line with the current page.
void SelectLevelView::pageViewEvent(eng::Ref*, eng::PageView::EventType type) {
  if (type != eng::PageView::EventType::TURNING || _pageView == nullptr) {
    return;
  }
  int current = static_cast<int>(_pageView->getCurrentPageIndex());
  if (PageSliderBarView* slider = getSlider()) {
    slider->setSelectedAtIndex(current);
  }
  displayButtonOnPage(current);
}

// Returns false when the step would leave the map, which tells the caller to leave the focus where
// it is.
bool SelectLevelView::turnPage(int step) {
  int target = _shownPage + step;
  if (_pageView == nullptr || target < 0 || target >= static_cast<int>(_pageView->getPageCount())) {
    return false;
  }
  _pageView->scrollToPage(static_cast<std::size_t>(target));
  // Handled at once rather than on the page view's event, because focusFromEdge looks at
  // _shownPage right after. A later event for the same page ends at the first test in
  // displayButtonOnPage.
  pageViewEvent(_pageView, eng::PageView::EventType::TURNING);
  return true;
}

// The parent test leaves out the menu and other pages, and the tag test leaves out the page's
// decoration. A null node is simply not on the page.
bool SelectLevelView::isOnShownPage(const eng::Node* node) const {
  return node != nullptr && _pageView != nullptr &&
         node->getParent() == _pageView->getPage(static_cast<std::size_t>(_shownPage)) &&
         node->getTag() == _shownPage;
}

// Takes hidden buttons too, without testing visibility, so those still waiting to pop in can be
// focused.
std::vector<eng::Node*> SelectLevelView::buttonsOnPage(int page) const {
  std::vector<eng::Node*> buttons;
  eng::Node* container = _pageView->getPage(static_cast<std::size_t>(page));
  if (container == nullptr) {
    return buttons;
  }
  for (eng::Node* child : container->getChildren()) {
    auto* button = dynamic_cast<eng::Widget*>(child);
    if (button != nullptr && child->getTag() == page && button->isTouchEnabled()) {
      buttons.push_back(child);
    }
  }
  return buttons;
}

// Moves the focus onto a freshly turned page from the side it came in by. Going forward the search
// starts at x = -1 and looks right; going back it starts at 1281 and looks left. The old button's
// y is passed on so that the focus stays near the same row.
void SelectLevelView::focusFromEdge(int step, float y) {
  eng::Node* page = _pageView->getPage(static_cast<std::size_t>(_shownPage));
  // The search works in world space, and the page may still be sliding, so the edge is converted
  // from the page's present position.
  eng::Vec2 edge = page->convertToWorldSpace(eng::Vec2(step > 0 ? -1.0f : PageWidth + 1.0f, y));
  eng::Node* next = eng::FocusNavigator::nearestInDirection(
      buttonsOnPage(_shownPage), edge, eng::Vec2(static_cast<float>(step), 0.0f));
  if (next == nullptr) {
    return;
  }
  // The focused button shows at once rather than waiting for its turn to pop in.
  next->setVisible(true);
  eng::Director* director = eng::Director::getInstance();
  director->getFocusNavigator()->focusOn(next, director->getRunningScene());
}

std::vector<eng::Node*> SelectLevelView::reachableButtons(const eng::Node* root) const {
  std::vector<eng::Node*> buttons = eng::FocusNavigator::candidates(root);
  // With a dialog in front the keys are the dialog's.
  if (std::find(buttons.begin(), buttons.end(), _homeButton) == buttons.end()) {
    buttons.clear();
  }
  return buttons;
}

// Handles enter for a focused button that is still sliding in. It goes through touchEvent as a
// finished tap, so the lock test and sounds are the same as for a finger.
bool SelectLevelView::pressSlidingFocus() {
  eng::Director* director = eng::Director::getInstance();
  eng::Node* root = director->getRunningScene();
  eng::FocusNavigator* navigator = director->getFocusNavigator();
  eng::Node* focused = navigator->getFocusTarget();
  // Once on screen the navigator presses the button as any other.
  if (root == nullptr || !isOnShownPage(focused) || navigator->getFocused(root) != nullptr) {
    return false;
  }
  if (reachableButtons(root).empty()) {
    return false;
  }
  touchEvent(focused, eng::Widget::TouchEventType::ENDED);
  return true;
}

// Returns true when the key has been used, even if nothing moved; the listener then stops the
// event. False hands the key on to the navigator.
bool SelectLevelView::keyPressed(eng::KeyCode key) {
  eng::Director* director = eng::Director::getInstance();
  eng::Node* root = director->getRunningScene();
  if (_levelChosen || _pageView == nullptr || root == nullptr) {
    return false;
  }
  std::vector<eng::Node*> buttons = reachableButtons(root);
  if (buttons.empty()) {
    return false;
  }
  eng::FocusNavigator* navigator = director->getFocusNavigator();
  eng::Node* focused = navigator->getFocusTarget();
  bool focusOnPage = isOnShownPage(focused);
  // Without a focused button on the page, the middle row at y 384 is used for the search after a
  // turn.
  float y = focusOnPage ? focused->getPositionY() : PageHeight / 2.0f;
  // The page keys turn the page wherever the focus is, and count as used on the first and last
  // page too.
  if (key == eng::KeyCode::KEY_PAGE_UP || key == eng::KeyCode::KEY_PAGE_DOWN) {
    int step = key == eng::KeyCode::KEY_PAGE_DOWN ? 1 : -1;
    if (turnPage(step)) {
      focusFromEdge(step, y);
    }
    return true;
  }
  eng::Vec2 direction;
  switch (key) {
  case eng::KeyCode::KEY_LEFT_ARROW:
    direction = eng::Vec2(-1.0f, 0.0f);
    break;
  case eng::KeyCode::KEY_RIGHT_ARROW:
    direction = eng::Vec2(1.0f, 0.0f);
    break;
  case eng::KeyCode::KEY_UP_ARROW:
    direction = eng::Vec2(0.0f, 1.0f);
    break;
  case eng::KeyCode::KEY_DOWN_ARROW:
    direction = eng::Vec2(0.0f, -1.0f);
    break;
  default:
    return false;
  }
  // Focus off the page (the home or shop button, or none yet) is the navigator's.
  if (!focusOnPage) {
    return false;
  }
  // The page's buttons count while they pop in or slide with the page, which the
  // navigator alone would not see yet. Sideways the focus stays among them, and
  // among those more ahead than aside, so that at the page's edge the page turns.
  std::vector<eng::Node*> pageButtons = buttonsOnPage(_shownPage);
  if (direction.x != 0.0f) {
    eng::Vec2 from = eng::FocusNavigator::centreOf(focused);
    std::erase_if(pageButtons, [&from](eng::Node* button) {
      eng::Vec2 offset = eng::FocusNavigator::centreOf(button) - from;
      // Drops buttons more than 45 degrees off the row: an offset of (100, 60) stays, one of (60,
      // 100) goes.
      return std::fabs(offset.y) > std::fabs(offset.x);
    });
    buttons = pageButtons;
  }
  // For up and down, this adds page buttons the navigator does not list yet to those it does, such
  // as home and shop. After a sideways key both lists are already equal and nothing is added.
  for (eng::Node* button : pageButtons) {
    if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) {
      buttons.push_back(button);
    }
  }
  if (eng::Node* next = eng::FocusNavigator::nearestInDirection(
          buttons, eng::FocusNavigator::centreOf(focused), direction)) {
    // The target may still be waiting to pop in, so it is shown before it takes the focus.
    next->setVisible(true);
    navigator->focusOn(next, root);
    return true;
  }
  // The direction is exactly -1, 0 or 1 sideways, so up and down give a step of 0 and cannot turn
  // the page.
  int step = static_cast<int>(direction.x);
  if (step != 0 && turnPage(step)) {
    focusFromEdge(step, y);
  }
  return true;
}

// Serves level buttons and the keys prompt alike, acting only when a touch has ended. The prompt
// returns before _levelChosen is set, so the map stays usable behind its dialog.
void SelectLevelView::touchEvent(eng::Ref* sender, eng::Widget::TouchEventType type) {
  if (type != eng::Widget::TouchEventType::ENDED || _levelChosen) {
    return;
  }
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button == nullptr) {
    return;
  }
  if (button->getName() == WarningName) {
    playButtonSound();
    _delegate->selectWarningButton();
    return;
  }
  int level = std::atoi(button->getName().c_str());
  // The highest open level itself passes: with _validLevel at 12, level 12 opens and 13 shakes.
  if (level > _validLevel) {
    shakeLocked(button);
    return;
  }
  playButtonSound();
  // Set before the delegate is called and not cleared here, so one view passes on a single level
  // choice.
  _levelChosen = true;
  _delegate->selectLevel(level);
}

// Swings the button 10 degrees to each side in 0.3 seconds. The turns (10 - 20 + 20 - 10) cancel
// out, so it ends upright.
void SelectLevelView::shakeLocked(eng::Node* button) {
  eng::AudioEngine::getInstance()->playEffect(LockedSound);
  // A tap during a shake starts it again from rest rather than adding to it.
  button->stopAllActionsByTag(ShakeActionTag);
  button->setRotation(0.0f);
  eng::Action* shake = eng::Sequence::create(
      eng::RotateBy::create(0.05f, 10.0f), eng::RotateBy::create(0.1f, -20.0f),
      eng::RotateBy::create(0.1f, 20.0f), eng::RotateBy::create(0.05f, -10.0f));
  shake->setTag(ShakeActionTag);
  button->runAction(shake);
}

// The delegate call comes last because clickShopBtn removes this view from the scene; no member is
// used after it.
void SelectLevelView::selectedMenuItem(eng::Ref* sender) {
  playButtonSound();
  if (sender == _homeButton) {
    _delegate->clickHomeBtn();
  } else if (sender == _shopButton) {
    _delegate->clickShopBtn();
  }
}

} // namespace ozz
