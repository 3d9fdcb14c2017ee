/*
 * Runs a minimal dialog through its timed life and checks that it blocks touches while shown. One
 * test steps the director's clock and looks at scale, backdrop and parent at chosen moments; the
 * other sends the same touch before and after hiding, with a listener lying under the dialog.
 */
#include "ui/BaseDialogView.h"
#include "2d/Sprite.h"
#include "UiFixture.h"
#include "base/RefPtr.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"

namespace ozz {
namespace {

// The smallest real dialog: a body and nothing else.
class PlainDialog : public BaseDialogView {
public:
  static PlainDialog* create() { return eng::createCounted<PlainDialog>(); }

protected:
  // The constructor and selfInit are protected, so the creating template needs friendship to reach
  // them.
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  PlainDialog() = default;
  bool selfInit() {
    if (!BaseDialogView::selfInit()) {
      return false;
    }
    eng::Sprite* body = eng::Sprite::createWithSpriteFrameName("dialogs/quest_bg.png");
    body->setPosition(640.0f, 384.0f);
    addChild(body, 1, BodyTag);
    return true;
  }
};

using BaseDialogViewTest = test::UiFixture;

TEST_F(BaseDialogViewTest, ShowHideScaleShowsKeepsAndRemovesTheDialog) {
  // Held here so that it can still be asked where it is after it has left.
  eng::RefPtr<PlainDialog> dialog(PlainDialog::create());
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->isVisible());
  _scene->addChild(dialog.get());
  // The returned length is an upper bound here: the dialog is still in the scene at 1.6 s and
  // already gone at 1.9 s.
  EXPECT_FLOAT_EQ(dialog->showHideScale(1.5f), 2.0f);
  seconds(0.5f);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->getChildByTag(BaseDialogView::BackdropTag)->getOpacity(), 255);
  EXPECT_NEAR(dialog->getDialogView()->getScale(), 1.0f, 1e-4f);
  // Kept 1.5 s, then 0.25 s of shrinking before it leaves.
  seconds(1.1f);
  EXPECT_EQ(dialog->getParent(), _scene);
  seconds(0.3f);
  EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(BaseDialogViewTest, NothingBeneathAVisibleDialogCanBeTouched) {
  int beneath = 0;
  eng::Node* under = eng::Node::create();
  _scene->addChild(under, 0);
  eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
  // Returning true claims the touch, so a count of zero means that the dialog took it first.
  listener->onTouchBegan = [&beneath](eng::Touch*, eng::Event*) {
    ++beneath;
    return true;
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, under);
  PlainDialog* dialog = PlainDialog::create();
  _scene->addChild(dialog, 1);
  dialog->show();
  eng::Director::getInstance()->injectTouchBegan(0, {100.0f, 100.0f});
  eng::Director::getInstance()->injectTouchEnded(0, {100.0f, 100.0f});
  EXPECT_EQ(beneath, 0);
  // No frame is stepped after this, so touches must pass as soon as hide is called, not after an
  // animation.
  dialog->hide();
  eng::Director::getInstance()->injectTouchBegan(0, {100.0f, 100.0f});
  eng::Director::getInstance()->injectTouchEnded(0, {100.0f, 100.0f});
  EXPECT_EQ(beneath, 1);
}

} // namespace
} // namespace ozz
