#pragma once

namespace ozz {

class BaseItem;
class BaseItemView;

// Picks the view class for an item's identifier, so that the level view and a
// view showing a carried item build the same picture for the same item.
class ItemViewFactory {
public:
  // The view for the item's identifier, or nullptr (no item, or an id without a view).
  static BaseItemView* create(BaseItem* item);
};

} // namespace ozz
