#pragma once

#include "base/Rect.h"

#include <string>
#include <vector>

struct SDL_Surface;

namespace eng {
class Node;
}

namespace ozz::test {

// One way a label or button is out of place on a screen.
struct LayoutFault {
  enum class Kind {
    OffScreen,
    OutOfContainer,
    Overlap,
    FocusFrameCuts,
    TextCut,
    WordBroken,
    StrayMark,
    UnevenText,
    TextTooSmall,
    Clipped
  };
  Kind kind;
  std::string path;
  eng::Rect rect;
  // The screen, the container or the other node, with its rectangle.
  std::string otherPath;
  eng::Rect other;

  std::string describe() const;
};

// Two nodes meant to overlap (a count badge on its button): below their nearest
// common ancestor, whose path contains scope, one's path starts with first and the
// other's with second.
struct IntendedOverlap {
  const char* scope;
  const char* first;
  const char* second;
  const char* reason;
};

// Walks a node tree and finds every visible label and button that leaves the screen,
// leaves what it is laid on, or overlaps another label or button of its dialog, and
// every button whose focus frame (drawn once a key is pressed) would cut across a
// label or button beside it, every text cut to fit its box or drawn too small to
// read, and every button a clipping container cuts across (not at the ends of a list
// scrolled that way), every word or number broken across two lines to fit, and
// every text showing a mark meant for its writer (an asterisk) to the player, and
// every text of a row of like cells or lines shrunk to another size than its likes.
// What a node is laid on is the nearest button or picture it belongs to, or else the
// largest picture of its dialog under its centre. Rectangles are in world units.
class LayoutAudit {
public:
  explicit LayoutAudit(std::vector<IntendedOverlap> intended = {});

  std::vector<LayoutFault> inspect(eng::Node* root, const eng::Rect& screen) const;

  // The visible labels of a screen shown in Vietnamese that still read as English:
  // a line of two words or more of plain letters without a single Vietnamese mark.
  static std::vector<std::string> englishLeftIn(eng::Node* root);
  // The visible labels drawn in a colour too close to what lies behind them in the
  // frame the screen drew (of any size, the screen being the design area), with the
  // contrast found.
  static std::vector<std::string> hardToRead(eng::Node* root, SDL_Surface* frame,
                                             const eng::Rect& screen);
  // Log lines saying that a picture, frame or file asked for does not exist.
  static std::vector<std::string> missingPictures(const std::vector<std::string>& log);
  // A readable path of a node from the root of its tree.
  static std::string pathOf(const eng::Node* node);

private:
  std::vector<IntendedOverlap> _intended;
};

} // namespace ozz::test
