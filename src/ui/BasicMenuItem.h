#pragma once

#include "2d/MenuItemSprite.h"
#include "actions/Action.h"
#include "base/RefPtr.h"

#include <new>
#include <string>

namespace ozz {

// The image button every screen uses, made from picture files or from frames of
// loaded sprite sheets. Subclasses give it its press and appear animations.
class BasicMenuItem : public eng::MenuItemSprite {
public:
  static BasicMenuItem* create(const std::string& normalFile, const std::string& selectedFile,
                               Callback callback);
  static BasicMenuItem* createWithSpriteFrameName(const std::string& normalFrame,
                                                  const std::string& selectedFrame,
                                                  Callback callback);

  bool selfInit(const std::string& normalFile, const std::string& selectedFile, Callback callback);
  virtual bool selfInitWithSpriteFrameName(const std::string& normalFrame,
                                           const std::string& selectedFrame, Callback callback);
  virtual eng::Action* createSelectedAction() { return nullptr; }
  virtual eng::Action* createUnselectedAction() { return nullptr; }
  virtual eng::Action* createAppearAction() { return nullptr; }
  virtual eng::Action* createDisapearAction() { return nullptr; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  BasicMenuItem() = default;

  // Builds an item of type T from two frame names, or none when a frame is missing.
  template <typename T>
  static T* makeWithSpriteFrameNames(const std::string& normalFrame,
                                     const std::string& selectedFrame, Callback callback) {
    T* item = new (std::nothrow) T();
    if (item != nullptr &&
        item->selfInitWithSpriteFrameName(normalFrame, selectedFrame, std::move(callback))) {
      item->autorelease();
      return item;
    }
    delete item;
    return nullptr;
  }
  // The picture shown while the item is disabled, built from the selected name.
  virtual bool usesSelectedAsDisabled() const { return false; }

  eng::RefPtr<eng::Action> _selectedAction;
  eng::RefPtr<eng::Action> _unselectedAction;
  eng::RefPtr<eng::Action> _appearAction;
  eng::RefPtr<eng::Action> _disappearAction;
};

} // namespace ozz
