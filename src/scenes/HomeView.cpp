/*
 * Lays out the title screen and turns input into button types for the delegate. Touches on the
 * five menu buttons go through pressed, which plays a click first; the back key reports Exit
 * directly, without the click. The delegate is a plain pointer that is not owned, so it must
 * outlive the view. Building the view also replaces the running music with its own.
 */
#include "scenes/HomeView.h"

#include "2d/Animation.h"
#include "2d/Director.h"
#include "2d/Menu.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Animate.h"
#include "actions/DelayTime.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "audio/AudioEngine.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "scenes/HomeDelegate.h"
#include "ui/BouncingMenuItem.h"

#include <vector>

namespace ozz {

HomeView* HomeView::create(HomeDelegate* delegate) {
  return eng::createCounted<HomeView>(delegate);
}

bool HomeView::selfInit(HomeDelegate* delegate) {
  if (delegate == nullptr || !BaseLayer::selfInit()) {
    return false;
  }
  _delegate = delegate;
  const eng::Vec2 o = _visibleOrigin;
  const float w = _visibleSize.width;
  const float h = _visibleSize.height;
  const eng::Vec2 c = o + eng::Vec2(w / 2.0f, h / 2.0f);

  eng::Sprite* background = eng::Sprite::createWithSpriteFrameName("home_bg.png");
  if (background == nullptr) {
    return false;
  }
  // Anchored at the middle of its lower edge, so the picture stands on the bottom of the screen
  // and any extra height is cut at the top.
  background->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
  background->setPosition(o + eng::Vec2(w / 2.0f, 0.0f));
  addChild(background, 0);
  addLight(background);

  // Makes a button with the same frame for both states. It may return null, which is checked for
  // all five together before they are placed.
  auto make = [this](const char* frame, ButtonType type, bool bouncing) {
    BouncingMenuItem* item = BouncingMenuItem::createWithSpriteFrameName(
        frame, frame, [this, type](eng::Ref*) { pressed(type); });
    if (item != nullptr) {
      item->setBouncing(bouncing);
    }
    return item;
  };
  _playButton = make("btn_arcade.png", ButtonType::Play, true);
  _classicButton = make("btn_classic.png", ButtonType::Classic, true);
  _settingButton = make("btn_setting.png", ButtonType::Setting, false);
  _rateButton = make("btn_rate.png", ButtonType::Rate, true);
  _tarnwickButton = make("tarnwick_icon.png", ButtonType::Tarnwick, true);
  if (_playButton == nullptr || _classicButton == nullptr || _settingButton == nullptr ||
      _rateButton == nullptr || _tarnwickButton == nullptr) {
    return false;
  }
  // Both offsets are shares of the height, so the two buttons keep their places relative to the
  // centre on wider screens. With h = 768 this one is 243 right of the centre and 54 below it.
  _playButton->setPosition(c + eng::Vec2(0.31640625f * h, -0.0703125f * h));
  _classicButton->setPosition(c + eng::Vec2(0.5885417f * h, -0.33072916f * h));
  float settingWidth = _settingButton->getContentSize().width;
  // A button 100 wide has its centre 60 from the left edge, which leaves a gap of 10.
  _settingButton->setPosition(o + eng::Vec2(0.6f * settingWidth, 0.07f * h));
  _rateButton->setPosition(o + eng::Vec2(0.6f * settingWidth, 0.25f * h));
  // Stands above the rate button by 1.2 times its own width: 120 for a picture 100 wide.
  _tarnwickButton->setPosition(_rateButton->getPosition() +
                               eng::Vec2(0.0f, 1.2f * _tarnwickButton->getContentSize().width));
  eng::Menu* menu =
      eng::Menu::create(_playButton, _classicButton, _settingButton, _rateButton, _tarnwickButton);
  menu->setPosition(0.0f, 0.0f);
  addChild(menu, 11, MenuTag);

  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  // Silences what an earlier scene may have left playing before this screen's music starts in a
  // loop.
  audio->stopAllEffects();
  audio->stopBackgroundMusic();
  audio->playBackgroundMusic("sounds/music_alaska.ogg", true);

  eng::EventListenerKeyboard* keys = eng::EventListenerKeyboard::create();
  // Reacts to the release of the key, so holding it down does not report Exit again and again.
  keys->onKeyReleased = [this](eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::KEY_BACK) {
      _delegate->processClick(ButtonType::Exit);
    }
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                             this);
  return true;
}

// Adds the lamp's glow as decoration: without its first frame the screen is simply shown without
// it.
void HomeView::addLight(eng::Node* background) {
  eng::Sprite* light = eng::Sprite::createWithSpriteFrameName("loe_01.png");
  if (light == nullptr) {
    return;
  }
  const eng::Size& size = background->getContentSize();
  // Given as shares of the background's size and added as its child, so the glow stays on the lamp
  // wherever the background is placed.
  light->setPosition(0.7625f * size.width, 0.8828125f * size.height);
  // Additive blending brightens the picture beneath instead of covering it.
  light->setBlendFunc(eng::BlendFunc::ADDITIVE);
  background->addChild(light);
  // The lamp flickers through its frames, rests lit, and flickers again.
  std::vector<eng::SpriteFrame*> frames;
  eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
  // The first frame is repeated at the end, because the last frame shown is the one that stays
  // during the pause.
  for (const char* name : {"loe_01.png", "loe_02.png", "loe_03.png", "loe_04.png", "loe_01.png"}) {
    frames.push_back(cache->getSpriteFrameByName(name));
  }
  eng::Animation* flicker = eng::Animation::createWithSpriteFrames(frames, LightFrameSeconds);
  light->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::Animate::create(flicker), eng::DelayTime::create(LightPauseSeconds))));
}

// Gives null for a type that has no button on this screen, such as Exit or About.
BouncingMenuItem* HomeView::getButton(ButtonType type) const {
  switch (type) {
  case ButtonType::Play:
    return _playButton;
  case ButtonType::Classic:
    return _classicButton;
  case ButtonType::Setting:
    return _settingButton;
  case ButtonType::Rate:
    return _rateButton;
  case ButtonType::Tarnwick:
    return _tarnwickButton;
  default:
    return nullptr;
  }
}

void HomeView::pressed(ButtonType type) {
  // The click starts before the report, since the delegate may answer by changing the scene.
  eng::AudioEngine::getInstance()->playEffect("sounds/button.mp3");
  _delegate->processClick(type);
}

} // namespace ozz
