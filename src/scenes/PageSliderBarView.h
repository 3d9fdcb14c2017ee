#pragma once

#include "2d/Sprite.h"

namespace ozz {

// The row of dots under the map's pages; the selected one pops when a page turns.
class PageSliderBarView : public eng::Sprite {
public:
  static PageSliderBarView* create(int pages);

  void setSelectedAtIndex(int index);
  int getSelectedIndex() const { return _selectedIndex; }
  int getPageCount() const { return _pages; }
  float getSpacing() const { return _spacing; }
  int getTotalWidth() const { return _totalWidth; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  PageSliderBarView() = default;
  bool selfInit(int pages);

private:
  int _pages = 0;
  int _selectedIndex = 0;
  float _spacing = 0.0f;
  int _totalWidth = 0;
};

} // namespace ozz
