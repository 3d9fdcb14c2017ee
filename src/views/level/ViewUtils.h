#pragma once

#include <functional>
#include <string>

namespace eng {
class Animate;
class FiniteTimeAction;
class Node;
} // namespace eng

namespace ozz {

// Small drawing helpers the level's views share.
class ViewUtils {
public:
  // The frame name of a numbered pattern such as "bomno_%02d.png".
  static std::string frameName(const std::string& format, int index);
  // Frames first..last of the pattern from the sprite-frame cache, interval seconds
  // each, played loops times; nullptr when no frame is known.
  static eng::Animate* makeAnimate(const std::string& format, int first, int last, float interval,
                                   unsigned loops = 1);
  // Runs fn after seconds on node.
  static void runAfter(eng::Node* node, float seconds, std::function<void()> fn);
  // A one-shot effect: plays nothing for an empty name; the effect's id, or -1.
  static int playSound(const std::string& name, bool loop = false);
};

} // namespace ozz
