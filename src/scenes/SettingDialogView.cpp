/*
 * Builds the settings dialog on its board and applies each change at once. A slider move goes
 * through sliderValueChanged to both the game record and the audio engine, while the flag button
 * goes through switchLanguage to the record, the stored preferences and the pictures on screen.
 * Nothing waits for a confirm step, but the volumes are saved as a pair when the dialog leaves the
 * stage. The base class has to be set up first, since the close button and the menu used here come
 * from it.
 */
#include "scenes/SettingDialogView.h"

#include "2d/Director.h"
#include "2d/Menu.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "audio/AudioEngine.h"
#include "bridge/JNIWrapper.h"
#include "core/IngameManager.h"
#include "platform/UserDefault.h"
#include "scenes/HomeDelegate.h"
#include "ui/BouncingMenuItem.h"
#include "widgets/Slider.h"

namespace ozz {

namespace {
// The preference that holds the chosen language as an integer. Under a new name, choices stored so
// far would no longer be found.
constexpr const char* LanguageKey = "user_lang";
}

SettingDialogView* SettingDialogView::create(HomeDelegate* delegate) {
  return eng::createCounted<SettingDialogView>(delegate);
}

bool SettingDialogView::selfInit(HomeDelegate* delegate) {
  if (!DialogView::selfInit(delegate)) {
    return false;
  }
  eng::Sprite* board = eng::Sprite::createWithSpriteFrameName("board_bg.png");
  if (board == nullptr) {
    return false;
  }
  board->setPosition(_visibleOrigin +
                     eng::Vec2(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f));
  addChild(board, 0, BoardTag);
  eng::Vec2 b = board->getPosition();
  float bw = board->getContentSize().width;
  float bh = board->getContentSize().height;

  // Mirrors the about button: a quarter of the board's width right of centre, just under its lower
  // edge.
  _closeButton->setPosition(b + eng::Vec2(0.25f * bw, -0.54f * bh));

  if (eng::Sprite* ribbon = eng::Sprite::createWithSpriteFrameName("ribbon_setting.png")) {
    ribbon->setPosition(b + eng::Vec2(0.0f, 0.5f * bh - 0.375f * ribbon->getContentSize().height));
    addChild(ribbon, 1);
  }

  // The English flag is a placeholder until showLanguage puts up the one that matches the record.
  _languageButton = BouncingMenuItem::createWithSpriteFrameName(
      "eng_flag.png", "vie_flag.png", [this](eng::Ref*) { switchLanguage(); });
  _aboutButton = BouncingMenuItem::createButton("btn_about.png", [this](eng::Ref*) {
    eng::AudioEngine::getInstance()->playEffect("sounds/button.mp3");
    _delegate->processClick(ButtonType::About);
  });
  BouncingMenuItem* music = BouncingMenuItem::createButton("btn_music_on.png", nullptr);
  BouncingMenuItem* sound = BouncingMenuItem::createButton("btn_sound_on.png", nullptr);
  if (_languageButton == nullptr || _aboutButton == nullptr || music == nullptr ||
      sound == nullptr) {
    return false;
  }
  _languageButton->setPosition(b + eng::Vec2(0.0f, 0.2f * bh));
  _aboutButton->setPosition(b + eng::Vec2(-0.25f * bw, -0.54f * bh));
  // Heights are in units of each icon's own height, so with equal icons of height h the sound row
  // lies 1.15h under the music row.
  music->setPosition(b + eng::Vec2(-0.35f * bw, -0.1f * music->getContentSize().height));
  sound->setPosition(b + eng::Vec2(-0.35f * bw, -1.25f * sound->getContentSize().height));
  // The icons only label the sliders.
  music->setEnabled(false);
  sound->setEnabled(false);
  eng::Menu* menu = getMenu();
  for (BouncingMenuItem* item : {_languageButton, _aboutButton, music, sound}) {
    menu->addChild(item);
  }
  showLanguage();

  IngameManager* record = IngameManager::getInstance();
  // Both rows use the music icon's width, so their sliders keep the same offset even if the sound
  // icon differs in size.
  float musicIconWidth = music->getContentSize().width;
  struct SliderLayout {
    const char* fill;
    float value;
    int tag;
    BouncingMenuItem* icon;
  };
  for (const SliderLayout& layout :
       {SliderLayout{"progress_music.png", record->getVolumeMusic(), MusicSliderTag, music},
        SliderLayout{"progress_sound.png", record->getVolumeSound(), SoundSliderTag, sound}}) {
    eng::Slider* slider = makeSlider(layout.fill, layout.value, layout.tag);
    if (slider == nullptr) {
      return false;
    }
    // Adding half the slider's width to its centre puts its left edge 0.15 icon widths right of
    // the icon's middle, so the track starts beneath the icon.
    slider->setPosition(
        layout.icon->getPosition() +
        eng::Vec2(0.15f * musicIconWidth + slider->getContentSize().width / 2.0f, 0.0f));
    slider->setIcon(layout.icon);
  }
  return true;
}

// Makes one slider and adds it to the dialog under the tag, by which getSlider finds it later.
// Returns null when a picture is missing, and selfInit then fails as a whole.
eng::Slider* SettingDialogView::makeSlider(const char* fillFrame, float value, int tag) {
  eng::Sprite* track = eng::Sprite::createWithSpriteFrameName("progress_bg.png");
  eng::Sprite* fill = eng::Sprite::createWithSpriteFrameName(fillFrame);
  eng::Sprite* thumb = eng::Sprite::create("thumb_slider.png");
  if (track == nullptr || fill == nullptr || thumb == nullptr) {
    return nullptr;
  }
  eng::Slider* slider = eng::Slider::create(track, fill, thumb);
  if (slider == nullptr) {
    return nullptr;
  }
  slider->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  slider->setMinimumValue(SliderMinimum);
  slider->setMaximumValue(SliderMaximum);
  slider->setMinimumAllowedValue(0.0f);
  slider->setMaximumAllowedValue(100.0f);
  // Set before the listener is attached, so showing the stored volume does not come back as a
  // change by the player.
  slider->setValue(value);
  slider->addValueChangedListener(
      [this, tag](eng::Slider*, float changed) { sliderValueChanged(tag, changed); });
  addChild(slider, 2, tag);
  return slider;
}

// The cast gives null for a tag that belongs to another kind of child, such as the board.
eng::Slider* SettingDialogView::getSlider(int tag) const {
  return dynamic_cast<eng::Slider*>(getChildByTag(tag));
}

// The record keeps volumes from 0 to 100 and the audio engine takes a fraction: 35 is recorded as
// 35 and played at 0.35. Any tag but the two sliders' changes nothing.
void SettingDialogView::sliderValueChanged(int tag, float value) {
  IngameManager* record = IngameManager::getInstance();
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  if (tag == MusicSliderTag) {
    record->setVolumeMusic(value);
    audio->setBackgroundMusicVolume(value / 100.0f);
  } else if (tag == SoundSliderTag) {
    record->setVolumeSound(value);
    audio->setEffectsVolume(value / 100.0f);
  }
}

void SettingDialogView::switchLanguage() {
  JNIWrapper::getJNIWrapper()->jni_callAnalyticsSendEvent("Home", "Click", "LanguageBtn", 1);
  eng::AudioEngine::getInstance()->playEffect("sounds/button.mp3");
  IngameManager* record = IngameManager::getInstance();
  // Whatever is not Vietnamese switches to Vietnamese, so two taps always return to English or
  // Vietnamese.
  LangType next =
      record->getLangType() == LangType::Vietnamese ? LangType::English : LangType::Vietnamese;
  // The record changes before showLanguage runs, because the flag is chosen from the record.
  record->setLangType(next);
  eng::UserDefault* store = eng::UserDefault::getInstance();
  // The enum's number is what gets stored, so reordering LangType would change the meaning of
  // saved choices.
  store->setIntegerForKey(LanguageKey, static_cast<int>(next));
  store->flush();
  showLanguage();
  // what is already on screen changes language too, not only what opens next
  eng::Sprite::refreshNameVariants(eng::Director::getInstance()->getRunningScene());
}

void SettingDialogView::showLanguage() {
  // Read back from the record rather than toggled, so the first display in selfInit and later
  // switches share this path.
  _showingVietnamese = IngameManager::getInstance()->getLangType() == LangType::Vietnamese;
  _languageButton->setNormalImage(
      eng::Sprite::createWithSpriteFrameName(_showingVietnamese ? "vie_flag.png" : "eng_flag.png"));
}

void SettingDialogView::onExit() {
  // The volumes are kept whatever the mode, so a change made here survives a
  // classic run, in which the record itself is not written back.
  IngameManager::getInstance()->saveVolumes();
  DialogView::onExit();
}

} // namespace ozz
