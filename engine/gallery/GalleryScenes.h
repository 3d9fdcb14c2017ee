#pragma once

namespace eng {
class Scene;
}

// The gallery's screens, one feature group each.
class GalleryScenes {
public:
  static constexpr int Count = 6;
  // A new scene for index (wrapped into range); each carries its title.
  static eng::Scene* create(int index);
};
