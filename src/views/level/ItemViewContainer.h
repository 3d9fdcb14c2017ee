#pragma once

namespace ozz {

class BaseItemView;

// What holds item views and must be asked to take one away (the level view keeps
// them in a list as well as among its children).
class ItemViewContainer {
public:
  virtual ~ItemViewContainer() = default;
  virtual bool removeItemView(BaseItemView* view) = 0;
};

} // namespace ozz
