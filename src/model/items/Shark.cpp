/*
 * Gives an animal a random speed and the food list from SharkFoodItems, and turns its state into
 * the name of a looping skeletal animation.
 */
#include "model/items/Shark.h"

#include "core/GameTables.h"

namespace ozz {

Shark* Shark::create() {
  return eng::createCounted<Shark>();
}

Shark::Shark() {
  _animationType = ItemAnimationTypeSkeletal;
  _speed = randomSpeed(50.0f, 15.0f);
  _foodType.assign(SharkFoodItems.begin(), SharkFoodItems.end());
  initFromValueTable(ItemID::Shark);
}

bool Shark::selfInit() {
  return true;
}

// Explosions do not frighten a shark.
bool Shark::shouldBeScared() {
  return false;
}

std::string Shark::getSpinePathOfJson() {
  return "spine/shark/thu_an_vang_full.json";
}

std::string Shark::getSpinePathOfAtlas() {
  return "spine/shark/thu_an_vang_full.atlas";
}

std::string Shark::getSpineState() {
  // The item state is asked first, so a caught shark shows the caught animation even if its
  // animation state still says eat or scared.
  if (getItemState() == ItemStateCatched) {
    return "thuanvang_bibat";
  }
  switch (getAnimationState()) {
  case ItemAnimationScared:
  case ItemAnimationEat:
    return "thuanvang_an";
  case ItemAnimationCatched:
    return "thuanvang_bibat";
  default:
    return "thuanvang_dichuyen";
  }
}

float Shark::getSpineScale() {
  return 0.19f;
}

int Shark::getSpineTrackIndex() {
  return 0;
}

bool Shark::getAnimationLoop() {
  return true;
}

} // namespace ozz
