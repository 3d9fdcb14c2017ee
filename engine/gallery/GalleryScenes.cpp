/*
 * Builds the gallery's screens, each a new scene showing one group of engine features.
 * GalleryScenes::create picks a builder by index, and the builders start from titled, which
 * supplies background and heading, then add their own nodes. Pictures, sheet frames and fonts are
 * found by the names GalleryAssets writes, so its folder must be on the search path first. Motion
 * comes from actions and scheduled callbacks that go on after the builder has returned.
 */
#include "GalleryScenes.h"

#include "2d/Animation.h"
#include "2d/ClippingNode.h"
#include "2d/Director.h"
#include "2d/DrawNode.h"
#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/Menu.h"
#include "2d/MenuItemImage.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "2d/TransitionFade.h"
#include "actions/Animate.h"
#include "actions/DelayTime.h"
#include "actions/EaseBounceOut.h"
#include "actions/EaseElasticOut.h"
#include "actions/EaseInOut.h"
#include "actions/FadeOut.h"
#include "actions/JumpBy.h"
#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/TintTo.h"
#include "widgets/Button.h"
#include "widgets/PageView.h"
#include "widgets/ScrollView.h"
#include "widgets/Slider.h"

#include <string>

namespace {

using namespace eng;

// The background sits at order -10 and the title at 100, so whatever a screen adds at the default
// order is drawn between them.
Scene* titled(const std::string& title) {
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create({30, 34, 48, 255}), -10);
  Label* label = Label::createWithBMFont("bars.fnt", "");
  scene->addChild(label);
  Label* text = Label::createWithTTF(title, "gallery.ttf", 36);
  text->setAnchorPoint({0.0f, 1.0f});
  // With the anchor at the top left, long titles grow to the right and down from this point.
  text->setPosition({20, 750});
  scene->addChild(text, 100);
  return scene;
}

Scene* sprites() {
  Scene* scene = titled("Sprites: files, sheet frames, flips, blending, tint");
  // Frames can be looked up by name only once the sheet is loaded. The actions screen loads it
  // too, since either screen may be the first one opened.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
  const char* names[] = {"square.png", "trimmed.png", "turned.png"};
  for (int i = 0; i < 3; ++i) {
    Sprite* s = Sprite::createWithSpriteFrameName(names[i]);
    s->setPosition({150.0f + 180.0f * i, 550});
    scene->addChild(s);
  }
  for (int i = 0; i < 4; ++i) {
    Sprite* s = Sprite::create("box.png");
    s->setPosition({150.0f + 200.0f * i, 330});
    // The four boxes show no flip, flipped across, flipped down, and both.
    s->setFlippedX(i == 1 || i == 3);
    s->setFlippedY(i >= 2);
    scene->addChild(s);
  }
  for (int i = 0; i < 3; ++i) {
    Sprite* s = Sprite::create("box.png");
    s->setPosition({150.0f + 200.0f * i, 130});
    // The three boxes turn 30, 60 and 90 degrees while opacity falls 255, 185, 115; only the last
    // is tinted.
    s->setRotation(30.0f * (i + 1));
    s->setOpacity(static_cast<std::uint8_t>(255 - 70 * i));
    s->setColor(i == 2 ? Color3B(120, 255, 120) : Color3B::WHITE);
    scene->addChild(s);
  }
  for (int i = 0; i < 2; ++i) {
    Sprite* g = Sprite::create("glow.png");
    g->setPosition({950.0f + 140.0f * i, 330});
    g->setScale(1.5f);
    // The same glow with default and with additive blending. Each is 192 wide at this scale but
    // they stand 140 apart, so they also overlap.
    if (i == 1) {
      g->setBlendFunc(BlendFunc::ADDITIVE);
    }
    scene->addChild(g);
  }
  return scene;
}

Scene* actions() {
  Scene* scene = titled("Actions: move, scale, rotate, fade, tint, jump, easing, frames");
  // Puts a half-size box on its own row and returns it so an action can be started on it. The
  // scene holds the sprite as its child.
  auto add = [scene](float y) {
    Sprite* s = Sprite::create("box.png");
    s->setScale(0.5f);
    s->setPosition({100, y});
    scene->addChild(s);
    return s;
  };
  // The two moves cancel out. In a repeated sequence of relative moves any remainder would add up
  // and carry the box off the screen.
  add(650)->runAction(RepeatForever::create(
      Sequence::create(EaseInOut::create(MoveBy::create(1.0f, {900, 0}), 2.0f),
                       EaseInOut::create(MoveBy::create(1.0f, {-900, 0}), 2.0f))));
  add(560)->runAction(RepeatForever::create(Sequence::create(
      EaseBounceOut::create(MoveBy::create(1.0f, {900, 0})), MoveBy::create(0.2f, {-900, 0}))));
  add(470)->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
  // ScaleTo aims at an absolute size, so ending on 0.5, the scale set by add, lets the loop start
  // over without a jump.
  add(380)->runAction(RepeatForever::create(Sequence::create(
      EaseElasticOut::create(ScaleTo::create(0.8f, 1.2f)), ScaleTo::create(0.4f, 0.5f))));
  add(290)->runAction(RepeatForever::create(Sequence::create(
      FadeOut::create(0.8f), TintTo::create(0.1f, Color3B(255, 100, 100)), ScaleTo::create(0, 0.5f),
      DelayTime::create(0.1f), TintTo::create(0.6f, Color3B::WHITE))));
  // No travel, only height: two hops of 60 that end where they began.
  add(200)->runAction(RepeatForever::create(JumpBy::create(1.5f, {0, 0}, 60, 2)));
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
  Animation* animation = Animation::create();
  for (int i = 0; i < 4; ++i) {
    animation->addSpriteFrameWithName("spin_" + std::to_string(i) + ".png");
  }
  // Four frames of 0.15 s make a round of 0.6 s.
  animation->setDelayPerUnit(0.15f);
  Sprite* frames = Sprite::createWithSpriteFrameName("spin_0.png");
  frames->setPosition({700, 200});
  frames->setScale(3.0f);
  frames->runAction(RepeatForever::create(Animate::create(animation)));
  scene->addChild(frames);
  return scene;
}

// Shows one text in three equal boxes, one per horizontal alignment, then the bitmap font on a
// single line and wrapped. The coloured layers have the size of the label boxes, so alignment can
// be judged against their edges.
Scene* labels() {
  Scene* scene = titled("Labels: TrueType boxed and wrapped, bitmap font");
  const TextHAlignment aligns[] = {TextHAlignment::LEFT, TextHAlignment::CENTER,
                                   TextHAlignment::RIGHT};
  for (int i = 0; i < 3; ++i) {
    LayerColor* box = LayerColor::create({60, 60, 90, 255}, 360, 200);
    // Boxes of 360 start every 410, at 40, 450 and 860; the last ends at 1220, inside the 1280 of
    // the design.
    box->setPosition({40.0f + 410.0f * i, 420});
    scene->addChild(box);
    Label* l = Label::createWithTTF("Not enough Gold coins to buy this item", "gallery.ttf", 34,
                                    {360, 200}, aligns[i], TextVAlignment::CENTER);
    // Makes the label's position mean its bottom left corner, so that copying the box's position
    // lines the two up.
    l->setAnchorPoint({0, 0});
    l->setPosition(box->getPosition());
    l->setTextColor(i == 1 ? Color4B(181, 23, 35, 255) : Color4B::WHITE);
    scene->addChild(l);
  }
  // The font has only digits, "+" and the space, so bitmap texts must keep to those.
  Label* bm = Label::createWithBMFont("bars.fnt", "+1250 0123456789", TextHAlignment::CENTER);
  bm->setPosition({640, 250});
  bm->setScale(2.0f);
  scene->addChild(bm);
  // A digit d advances by 9 + d and a space by 10, so this text is 182 + 60 = 242 wide and has to
  // wrap at 120.
  Label* wrapped =
      Label::createWithBMFont("bars.fnt", "11 22 33 44 55 66 77", TextHAlignment::RIGHT, 120);
  wrapped->setPosition({640, 110});
  scene->addChild(wrapped);
  return scene;
}

// All controls report to one status label. Their callbacks capture plain pointers, which works
// because the label and the controls are children of the same scene.
Scene* controls() {
  Scene* scene = titled("Menu, button, slider, page view, scroll view");
  Label* status = Label::createWithTTF("press something", "gallery.ttf", 28);
  status->setPosition({900, 650});
  scene->addChild(status);
  MenuItemImage* item = MenuItemImage::create("button.png", "button_in.png",
                                              [status](Ref*) { status->setString("menu item"); });
  item->setPosition({150, 650});
  // The null pointer ends the variable list of items and must stay last.
  Menu* menu = Menu::create(item, nullptr);
  // With the menu at the origin, the item's position reads as scene coordinates.
  menu->setPosition({0, 0});
  scene->addChild(menu);
  Button* button = Button::create("button.png", "button_in.png");
  button->setPosition({380, 650});
  button->addTouchEventListener([status](Ref*, Widget::TouchEventType t) {
    // Other touch phases are ignored, so the text changes when the press is completed and not when
    // it starts.
    if (t == Widget::TouchEventType::ENDED) {
      status->setString("button");
    }
  });
  scene->addChild(button);
  Slider* slider = Slider::create(Sprite::create("track.png"), Sprite::create("bar.png"),
                                  Sprite::create("thumb.png"));
  // The scale is wider than the values allowed on it: it runs from -21 to 108, but only 0 to 100
  // can be chosen. The starting 60 lies 81 of 129 units along, about 63 percent.
  slider->setMinimumValue(-21);
  slider->setMaximumValue(108);
  slider->setMinimumAllowedValue(0);
  slider->setMaximumAllowedValue(100);
  slider->setValue(60);
  slider->setPosition({300, 520});
  // Added after setValue, so setting the start value cannot overwrite the first status text. The
  // cast drops the fraction: 59.9 shows as 59.
  slider->addValueChangedListener([status](Slider*, float v) {
    status->setString("slider " + std::to_string(static_cast<int>(v)));
  });
  scene->addChild(slider);
  PageView* pages = PageView::create();
  pages->setContentSize({560, 300});
  pages->setPosition({40, 120});
  pages->setCustomScrollThreshold(56);
  // Each page is as large as the view, 560 x 300, with its number at the middle. Red goes 80, 140,
  // 200, within a byte.
  for (int i = 0; i < 3; ++i) {
    LayerColor* page =
        LayerColor::create({static_cast<std::uint8_t>(80 + 60 * i), 90, 140, 255}, 560, 300);
    Label* n = Label::createWithBMFont("bars.fnt", std::to_string(i + 1));
    n->setScale(4.0f);
    n->setPosition({280, 150});
    page->addChild(n);
    pages->addPage(page);
  }
  pages->addEventListener([status, pages](Ref*, PageView::EventType) {
    // Page indexes count from 0, the numbers drawn on the pages from 1.
    status->setString("page " + std::to_string(pages->getCurrentPageIndex() + 1));
  });
  scene->addChild(pages);
  Node* strip = Node::create();
  for (int i = 0; i < 8; ++i) {
    Sprite* cell = Sprite::create("box.png");
    // Boxes 120 wide stand 140 apart from 80 to 1060, which leaves 20 free at both ends of the
    // 1140 strip.
    cell->setPosition({80.0f + 140.0f * i, 60});
    strip->addChild(cell);
  }
  strip->setContentSize({1140, 120});
  // The view shows 520 of the strip's 1140, so there are 620 units to scroll.
  ScrollView* scroll = ScrollView::create({520, 120}, strip);
  scroll->setPosition({680, 200});
  scene->addChild(scroll);
  return scene;
}

// Draws the same row of boxes through the same stencil twice, normal on the left and inverted on
// the right, so the second shows what the first cuts away.
Scene* clipping() {
  Scene* scene = titled("Clipping through a stencil picture, shapes");
  for (int i = 0; i < 2; ++i) {
    Sprite* stencil = Sprite::create("mask.png");
    stencil->setScale(4.0f);
    stencil->setPosition({200, 200});
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(i == 1);
    clip->setPosition({100.0f + 560.0f * i, 150});
    for (int k = 0; k < 5; ++k) {
      Sprite* s = Sprite::create("box.png");
      // The boxes climb diagonally from 40 to 360 while the stencil, 256 wide around 200, spans 72
      // to 328, so the outer ones reach past it.
      s->setPosition({80.0f * k + 40.0f, 80.0f * k + 40.0f});
      s->setRotation(15.0f * k);
      clip->addChild(s);
    }
    scene->addChild(clip);
  }
  DrawNode* shapes = DrawNode::create();
  shapes->drawSolidRect({40, 40}, {200, 100}, {250, 200, 40, 255});
  shapes->drawRect({240, 40}, {400, 100}, {255, 255, 255, 255}, 3);
  shapes->drawLine({440, 40}, {600, 100}, {100, 255, 100, 255}, 5);
  shapes->drawDot({680, 70}, 30, {255, 80, 80, 200});
  scene->addChild(shapes);
  return scene;
}

Scene* transition() {
  Scene* scene = titled("Fade transition (the next scene fades in through black)");
  Scene* next = sprites();
  scene->scheduleOnce(
      [next](float) { Director::getInstance()->replaceScene(TransitionFade::create(1.0f, next)); },
      0.2f, "fade");
  // Until the fade takes it over, next is in no tree, so this reference must carry it past the end
  // of this function to the callback.
  next->retain();
  // Gives back the reference taken above. It is timed after the fade callback at 0.2 s, which
  // still needs next.
  scene->scheduleOnce([next](float) { next->release(); }, 0.3f, "release");
  return scene;
}

} // namespace

eng::Scene* GalleryScenes::create(int index) {
  // The remainder keeps the sign of a negative index, hence the second step: -1 gives -1, then 5,
  // the last screen, while 7 gives 1.
  index = ((index % Count) + Count) % Count;
  switch (index) {
  case 0:
    return sprites();
  case 1:
    return actions();
  case 2:
    return labels();
  case 3:
    return controls();
  case 4:
    return clipping();
  // Index 5 lands here. A new screen needs both a larger Count and a case of its own, or it would
  // show this one again.
  default:
    return transition();
  }
}
