#pragma once

#include "core/LoadingType.h"

#include <functional>

namespace ozz {

// Leaving a level for another screen, once only. By default a level is loaded
// again through the loader and the other screens end the program; the app and
// the tests set where leaving goes.
class LevelExit {
public:
  using Handler = std::function<void(LoadingType)>;
  static void setHandler(Handler handler);

  void leaveTo(LoadingType type);

private:
  bool _leaving = false;
};

} // namespace ozz
