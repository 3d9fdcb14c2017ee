/*
 * Declares the settings dialog, whose two sliders share one change handler and are told apart by
 * their tags.
 */
#pragma once

#include "ui/DialogView.h"

namespace eng {
class Slider;
}

namespace ozz {

// Music and sound volumes, the language and the way to the about dialog.
class SettingDialogView : public DialogView {
public:
  static constexpr int BoardTag = 31;
  // Passed back to sliderValueChanged to pick the volume, so the two must differ.
  static constexpr int MusicSliderTag = 0;
  static constexpr int SoundSliderTag = 1;
  // Wider than the allowed 0 to 100, which keeps the value off both ends: 0 lies 21/129, about
  // 16%, into the range.
  static constexpr float SliderMinimum = -21.0f;
  static constexpr float SliderMaximum = 108.0f;

  static SettingDialogView* create(HomeDelegate* delegate);

  void onExit() override;

  eng::Slider* getSlider(int tag) const;
  BouncingMenuItem* getLanguageButton() const { return _languageButton; }
  BouncingMenuItem* getAboutButton() const { return _aboutButton; }
  bool isShowingVietnamese() const { return _showingVietnamese; }

  void sliderValueChanged(int tag, float value);
  void switchLanguage();

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  SettingDialogView() = default;
  bool selfInit(HomeDelegate* delegate);

private:
  void showLanguage();
  eng::Slider* makeSlider(const char* fillFrame, float value, int tag);

  BouncingMenuItem* _languageButton = nullptr;
  BouncingMenuItem* _aboutButton = nullptr;
  // Follows the record's language as of the last showLanguage.
  bool _showingVietnamese = false;
};

} // namespace ozz
