/*
 * Shows one centred picture as a dialog and, where the platform offers keys and gamepads, lays a
 * dark band with the key list over its lower edge. The close button of the base dialog is hidden,
 * and a touch listener takes over its job. When a touch ends, the listener sends CloseDialog to
 * the delegate, which does the actual closing.
 */
#include "scenes/AboutDialogView.h"

#include "2d/Director.h"
#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "core/IngameManager.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "platform/desktop/SdlEventTranslator.h"
#include "scenes/HomeDelegate.h"
#include "ui/BouncingMenuItem.h"

namespace ozz {

namespace {

// Under the picture, over the bottom of the screen: what the keyboard and a
// gamepad do, in the player's language. Four lines broken where a phrase ends, at a
// size that leaves the band a margin above and below in both languages.
constexpr float KeysHeight = 110.0f;
constexpr float KeysWidthShare = 0.96f;
constexpr float KeysFontSize = 20.0f;
const eng::Color4B KeysBand{30, 16, 8, 200};

const char* keyBindings(LangType language) {
  if (language == LangType::Vietnamese) {
    return "Phím: Space/Enter bắn, 1 2 3 vật phẩm, P tạm dừng, Esc quay lại\n"
           "Mũi tên và Enter: chọn nút, Page Up/Down: lật trang\n"
           "Tay cầm: A bắn, X Y RB vật phẩm, Start tạm dừng, B quay lại\n"
           "D-pad/cần và A: chọn nút, LB RB: lật trang";
  }
  return "Keys: Space or Enter shoot, 1 2 3 power-ups, P pause, Esc back\n"
         "Arrows and Enter: buttons, Page Up/Down: map pages\n"
         "Gamepad: A shoot, X Y RB power-ups, Start pause, B back\n"
         "D-pad or stick and A: buttons, LB RB: map pages";
}

} // namespace

AboutDialogView* AboutDialogView::create(HomeDelegate* delegate) {
  return eng::createCounted<AboutDialogView>(delegate);
}

bool AboutDialogView::selfInit(HomeDelegate* delegate) {
  // The base must go first: the visible area, the delegate and _closeButton are used below.
  if (!DialogView::selfInit(delegate)) {
    return false;
  }
  eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName("about.png");
  if (picture == nullptr) {
    return false;
  }
  picture->setPosition(_visibleOrigin +
                       eng::Vec2(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f));
  addChild(picture, 0, PictureTag);
  if (eng::SdlEventTranslator::offersKeysAndGamepads()) {
    addKeyBindings();
  }
  // The button is both hidden and disabled, so that no unseen spot on the dialog still reacts as a
  // button.
  _closeButton->setVisible(false);
  _closeButton->setEnabled(false);

  eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // Claiming each touch here is what makes its end arrive below; with swallowing on, the touch
  // does not go on to the listeners behind the dialog.
  listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
  // The dialog pops out for a while after the touch; it asks to close once.
  listener->onTouchEnded = [this](eng::Touch*, eng::Event*) {
    if (!_closing) {
      _closing = true;
      _delegate->processClick(ButtonType::CloseDialog);
    }
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, this);
  return true;
}

void AboutDialogView::addKeyBindings() {
  if (eng::LayerColor* band = eng::LayerColor::create(KeysBand, _visibleSize.width, KeysHeight)) {
    band->setPosition(_visibleOrigin);
    addChild(band, KeysBandZ);
  }
  eng::Label* keys = eng::Label::createWithTTF(
      keyBindings(IngameManager::getInstance()->getLangType()), "fonts/BAUHAUHB.TTF", KeysFontSize,
      eng::Size(KeysWidthShare * _visibleSize.width, KeysHeight), eng::TextHAlignment::CENTER,
      eng::TextVAlignment::CENTER);
  // The text box is as high as the band, so a text too big for it is drawn smaller instead of
  // running out of the band.
  keys->setOverflow(eng::LabelOverflow::SHRINK);
  // The label's centre is at 110 / 2 = 55 above the bottom, the middle of the band.
  keys->setPosition(_visibleOrigin + eng::Vec2(_visibleSize.width / 2.0f, KeysHeight / 2.0f));
  addChild(keys, KeysZ, KeysTag);
}

} // namespace ozz
