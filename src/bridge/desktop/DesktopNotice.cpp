/*
 * Shows a timed text box on the running scene, one at a time. show() removes the earlier box by
 * its tag, builds the label first because the box is sized from it, places the box near the top
 * and starts the fade that ends in its removal. current() finds the box by the same tag, and only
 * on the scene running at that moment.
 */
#include "bridge/desktop/DesktopNotice.h"

#include "2d/Director.h"
#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "actions/DelayTime.h"
#include "actions/FadeOut.h"
#include "actions/RemoveSelf.h"
#include "actions/Sequence.h"
#include "base/ScreenMetrics.h"
#include "core/IngameManager.h"

namespace ozz {

namespace {

constexpr float FontSize = 30.0f;
constexpr float Padding = 18.0f;
// where the notice's top edge sits, in screen heights from the bottom
constexpr float TopShare = 0.97f;
// Above every dialog and store layer a scene shows.
constexpr int NoticeZ = 1000;

} // namespace

void DesktopNotice::show(const std::string& english, const std::string& vietnamese) {
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  if (scene == nullptr) {
    return;
  }
  // Removed before the new box is added, so repeated presses do not stack notices and the display
  // time starts afresh.
  scene->removeChildByTag(Tag);
  bool vietnameseText = IngameManager::getInstance()->getLangType() == LangType::Vietnamese;
  eng::Label* text = eng::Label::createWithTTF(vietnameseText ? vietnamese : english,
                                               "fonts/BAUHAUHB.TTF", FontSize);
  // Without a label nothing is shown, and the earlier notice is already gone.
  if (text == nullptr) {
    return;
  }
  eng::Size size = text->getContentSize();
  // The padding counts on both sides: a text of 200 by 36 gets a box of 236 by 72.
  eng::LayerColor* box = eng::LayerColor::create(
      eng::Color4B(0, 0, 0, 190), size.width + 2.0f * Padding, size.height + 2.0f * Padding);
  // The visible area may not start at zero, so its origin is added to both coordinates. With
  // origin 0, a visible height of 1000 and a box 72 high, y is 970 - 72 = 898.
  eng::Vec2 origin = eng::ScreenMetrics::getVisibleOrigin();
  eng::Size visible = eng::ScreenMetrics::getVisibleSize();
  // Along the top, clear of the buttons every dialog keeps along its bottom: the one
  // just pressed among them.
  box->setPosition(origin.x + (visible.width - box->getContentSize().width) / 2.0f,
                   origin.y + TopShare * visible.height - box->getContentSize().height);
  text->setPosition(box->getContentSize().width / 2.0f, box->getContentSize().height / 2.0f);
  box->addChild(text);
  scene->addChild(box, NoticeZ, Tag);
  // The box is gone after 2.5 seconds: 2 shown, then 0.5 fading.
  box->runAction(eng::Sequence::create(eng::DelayTime::create(ShownSeconds),
                                       eng::FadeOut::create(FadeSeconds),
                                       eng::RemoveSelf::create()));
  // Fades in step with the box. It needs no removal of its own, since it goes with its parent.
  text->runAction(eng::Sequence::create(eng::DelayTime::create(ShownSeconds),
                                        eng::FadeOut::create(FadeSeconds)));
}

eng::Node* DesktopNotice::current() {
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  return scene != nullptr ? scene->getChildByTag(Tag) : nullptr;
}

} // namespace ozz
