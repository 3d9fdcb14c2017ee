#include "views/level/LavaView.h"

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "model/items/BaseItem.h"
#include "views/level/ViewFixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace ozz {
namespace {

class LavaViewTest : public test::ViewFixture {
protected:
  void writePicture(const std::string& name, int w, int h) {
    std::filesystem::path path = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 220, 80, 20, 255));
    EXPECT_EQ(IMG_SavePNG(s, path.string().c_str()), 0);
    SDL_FreeSurface(s);
  }
};

// Bubbles burst every 2.5 s for as long as the level lasts: a bubble that has burst
// comes back for a later one instead of a new sprite being made each time.
TEST_F(LavaViewTest, BurstBubblesAreReused) {
  for (int i = 1; i <= 8; ++i) {
    char name[32];
    std::snprintf(name, sizeof(name), "lava_bubble_%02d.png", i);
    addFrame(name, 20, 20);
  }
  for (const char* name : {"lava/bg1.png", "lava/bg2.png", "lava/da1.png", "lava/da2.png",
                           "lava/da3.png", "lava/da4.png"}) {
    writePicture(name, 200, 100);
  }
  eng::RefPtr<BaseItem> item(BaseItem::create(ItemID::Lava));
  ASSERT_NE(item, nullptr);
  eng::RefPtr<LavaView> view(LavaView::create(item.get()));
  ASSERT_NE(view, nullptr);
  scene->addChild(view.get());

  // Held so that a freed sprite's address cannot come back as a "new" one.
  std::vector<eng::RefPtr<eng::Node>> seen;
  std::size_t mostAtOnce = 0;
  bool cameBack = false;
  std::set<eng::Node*> before;
  for (int frame = 0; frame < 60 * 25; ++frame) {
    step();
    std::set<eng::Node*> now;
    for (eng::Node* child : view->getChildren()) {
      // The lava's picture hangs from its corner and rocks keep the centred anchor;
      // bubbles stand on their lower quarter.
      if (child->getLocalZOrder() == 1 && std::abs(child->getAnchorPoint().y - 0.25f) < 1e-3f) {
        now.insert(child);
      }
    }
    for (eng::Node* bubble : now) {
      bool known = std::any_of(seen.begin(), seen.end(),
                               [&](const eng::RefPtr<eng::Node>& old) { return old == bubble; });
      if (!known) {
        seen.emplace_back(bubble);
      } else if (before.count(bubble) == 0) {
        cameBack = true;
      }
    }
    mostAtOnce = std::max(mostAtOnce, now.size());
    before = now;
  }
  ASSERT_GT(mostAtOnce, 0u);
  EXPECT_TRUE(cameBack);
  EXPECT_EQ(seen.size(), mostAtOnce);
}

} // namespace
} // namespace ozz
