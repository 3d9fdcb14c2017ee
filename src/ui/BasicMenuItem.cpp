/*
 * Builds image buttons along two routes, one from picture files and one from sprite frames. create
 * ends in selfInit, while createWithSpriteFrameName goes through makeWithSpriteFrameNames to the
 * virtual selfInitWithSpriteFrameName, which a subclass can replace. Both load the pictures first
 * and then hand them to MenuItemSprite.
 */
#include "ui/BasicMenuItem.h"

#include "2d/Sprite.h"
#include "actions/Action.h"

namespace ozz {

BasicMenuItem* BasicMenuItem::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
  return eng::createCounted<BasicMenuItem>(normalFile, selectedFile, std::move(callback));
}

BasicMenuItem* BasicMenuItem::createWithSpriteFrameName(const std::string& normalFrame,
                                                        const std::string& selectedFrame,
                                                        Callback callback) {
  return makeWithSpriteFrameNames<BasicMenuItem>(normalFrame, selectedFrame, std::move(callback));
}

bool BasicMenuItem::selfInit(const std::string& normalFile, const std::string& selectedFile,
                             Callback callback) {
  eng::Sprite* normal = eng::Sprite::create(normalFile);
  eng::Sprite* selected = eng::Sprite::create(selectedFile);
  if (normal == nullptr || selected == nullptr) {
    return false;
  }
  // A separate sprite is loaded from the same file because the item takes its pictures as child
  // nodes, and a node can have only one parent. In this class usesSelectedAsDisabled is false, so
  // no disabled picture is passed.
  eng::Sprite* disabled = usesSelectedAsDisabled() ? eng::Sprite::create(selectedFile) : nullptr;
  return eng::MenuItemSprite::selfInit(normal, selected, disabled, std::move(callback));
}

bool BasicMenuItem::selfInitWithSpriteFrameName(const std::string& normalFrame,
                                                const std::string& selectedFrame,
                                                Callback callback) {
  eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName(normalFrame);
  eng::Sprite* selected = eng::Sprite::createWithSpriteFrameName(selectedFrame);
  if (normal == nullptr || selected == nullptr) {
    // makeWithSpriteFrameNames then deletes the item and returns null, so callers must check the
    // result.
    return false;
  }
  eng::Sprite* disabled =
      usesSelectedAsDisabled() ? eng::Sprite::createWithSpriteFrameName(selectedFrame) : nullptr;
  return eng::MenuItemSprite::selfInit(normal, selected, disabled, std::move(callback));
}

} // namespace ozz
