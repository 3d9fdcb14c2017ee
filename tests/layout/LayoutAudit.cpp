#include "layout/LayoutAudit.h"

#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/MenuItem.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "armature/Armature.h"
#include "input/FocusHighlight.h"
#include "input/FocusNavigator.h"
#include "ui/BaseLayer.h"
#include "widgets/Button.h"
#include "widgets/ScrollView.h"
#include "widgets/Widget.h"

#include <SDL.h>
#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <typeinfo>
#include <utility>

namespace ozz::test {

namespace {

// Rectangles may touch and round by this much before they count as apart.
constexpr float Slack = 1.0f;
// A line of text drawn less tall than this (design units, the screen being 768
// tall) is too small to read on a phone.
constexpr float SmallestLine = 16.0f;

std::string className(const eng::Node* node) {
  const char* mangled = typeid(*node).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The text as drawn has a line break where the text itself has neither a break nor
// a space: a word, or a number, split in two to fit its box.
bool breaksAWord(const std::string& text, const std::string& shown) {
  std::size_t i = 0;
  auto skipSpaces = [&] {
    while (i < text.size() && text[i] == ' ') {
      ++i;
    }
  };
  for (char c : shown) {
    if (c == '\n') {
      if (i < text.size() && text[i] == '\n') {
        ++i;
      } else if (i < text.size() && text[i] == ' ') {
        skipSpaces();
      } else if (i > 0 && i < text.size() && text[i - 1] != ' ') {
        return true;
      }
      continue;
    }
    if (c != ' ') {
      skipSpaces();
    }
    if (i >= text.size() || text[i] != c) {
      // Drawn otherwise than written (an ellipsis): nothing to say of its breaks.
      return false;
    }
    ++i;
  }
  return false;
}

// A node's path with the text and its ancestors' indices among their siblings dropped:
// the same for the like parts of like cells (the node's own index kept tells the
// parts of a cell apart).
std::string withoutIndices(const std::string& path) {
  std::string node = path.substr(0, path.find(" \""));
  std::size_t own = node.rfind('/');
  std::string plain;
  bool inIndex = false;
  for (std::size_t i = 0; i < node.size(); ++i) {
    char c = node[i];
    if (c == '[' && (own == std::string::npos || i < own)) {
      inIndex = true;
    } else if (c == ']' && inIndex) {
      inIndex = false;
    } else if (!inIndex) {
      plain += c;
    }
  }
  return plain;
}

eng::Rect worldRect(const eng::Node* node, const eng::Rect& local) {
  eng::AffineTransform t = node->getNodeToWorldTransform();
  eng::Vec2 corners[4] = {
      t.apply({local.getMinX(), local.getMinY()}), t.apply({local.getMaxX(), local.getMinY()}),
      t.apply({local.getMinX(), local.getMaxY()}), t.apply({local.getMaxX(), local.getMaxY()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const eng::Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

eng::Rect ownRect(const eng::Node* node) {
  return worldRect(node, {0.0f, 0.0f, node->getContentSize().width, node->getContentSize().height});
}

bool inside(const eng::Rect& inner, const eng::Rect& outer) {
  return inner.getMinX() >= outer.getMinX() - Slack && inner.getMaxX() <= outer.getMaxX() + Slack &&
         inner.getMinY() >= outer.getMinY() - Slack && inner.getMaxY() <= outer.getMaxY() + Slack;
}

// A button may straddle the top or bottom edge of its board, as the art draws them;
// it may not poke out sideways, and its centre stays on the board.
bool straddles(const eng::Rect& button, const eng::Rect& board) {
  float middle = button.getMinY() + button.size.height * 0.5f;
  return button.getMinX() >= board.getMinX() - Slack &&
         button.getMaxX() <= board.getMaxX() + Slack && middle >= board.getMinY() - Slack &&
         middle <= board.getMaxY() + Slack;
}

bool overlapping(const eng::Rect& a, const eng::Rect& b) {
  float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
  float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
  return w > Slack && h > Slack;
}

bool isButton(const eng::Node* node) {
  return dynamic_cast<const eng::MenuItem*>(node) != nullptr ||
         dynamic_cast<const eng::Button*>(node) != nullptr;
}

bool isPicture(const eng::Node* node) {
  const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
  return sprite != nullptr && sprite->getTexture() != nullptr &&
         node->getContentSize().width > 0.0f && node->getContentSize().height > 0.0f;
}

// A strip of colour that text is laid on (a band across the screen), not a dimmer.
bool isBand(const eng::Node* node, const eng::Rect& screen) {
  return dynamic_cast<const eng::LayerColor*>(node) != nullptr &&
         node->getContentSize().width > 0.0f && node->getContentSize().height > 0.0f &&
         node->getContentSize().height < 0.5f * screen.size.height;
}

bool isAncestor(const eng::Node* ancestor, const eng::Node* node) {
  for (const eng::Node* n = node->getParent(); n != nullptr; n = n->getParent()) {
    if (n == ancestor) {
      return true;
    }
  }
  return false;
}

// The dialog (or screen layer) a node belongs to.
const eng::Node* dialogOf(const eng::Node* node) {
  for (const eng::Node* n = node->getParent(); n != nullptr; n = n->getParent()) {
    if (dynamic_cast<const BaseLayer*>(n) != nullptr) {
      return n;
    }
  }
  return nullptr;
}

struct Placed {
  const eng::Node* node;
  std::string path;
  eng::Rect rect;
  const eng::Node* dialog;
};

bool laidWithin(const Placed& item, const eng::Rect& container) {
  return isButton(item.node) ? straddles(item.rect, container) : inside(item.rect, container);
}

// A clipping container above a node: a list scrolled one way may cut its cells at
// its ends that way, never across.
struct Clip {
  eng::Rect rect;
  std::string path;
  bool scrollsX;
  bool scrollsY;
};

struct Walk {
  const eng::Rect& screen;
  std::vector<Placed> items;
  std::vector<Placed> pictures;
  // The clipping containers above the node being walked.
  std::vector<Clip> clips;
  // Buttons shown but cut across by a container's clip, with the clip.
  std::vector<std::pair<Placed, Clip>> clipped;

  void visit(const eng::Node* node) {
    if (!node->isVisible() || node->getDisplayedOpacity() == 0) {
      return;
    }
    const auto* widget = dynamic_cast<const eng::Widget*>(node);
    bool clipping = widget != nullptr && widget->clipsChildren();
    if (clipping) {
      const auto* scroll = dynamic_cast<const eng::ScrollView*>(node);
      auto direction =
          scroll != nullptr ? scroll->getDirection() : eng::ScrollView::Direction::BOTH;
      clips.push_back({ownRect(node), LayoutAudit::pathOf(node),
                       scroll != nullptr && direction != eng::ScrollView::Direction::VERTICAL,
                       scroll != nullptr && direction != eng::ScrollView::Direction::HORIZONTAL});
    }
    const auto* label = dynamic_cast<const eng::Label*>(node);
    bool item = (label != nullptr && !label->getDisplayedString().empty()) || isButton(node);
    eng::Rect rect = label != nullptr ? worldRect(node, label->getTextRect()) : ownRect(node);
    auto above = clips.end() - (clipping ? 1 : 0);
    bool shown = std::all_of(clips.begin(), above,
                             [&](const Clip& clip) { return overlapping(rect, clip.rect); });
    if (shown && item && rect.size.width > 0.0f && rect.size.height > 0.0f) {
      items.push_back({node, LayoutAudit::pathOf(node), rect, dialogOf(node)});
      for (auto clip = clips.begin(); clip != above && isButton(node); ++clip) {
        bool cutX = rect.getMinX() < clip->rect.getMinX() - Slack ||
                    rect.getMaxX() > clip->rect.getMaxX() + Slack;
        bool cutY = rect.getMinY() < clip->rect.getMinY() - Slack ||
                    rect.getMaxY() > clip->rect.getMaxY() + Slack;
        if ((cutX && !clip->scrollsX) || (cutY && !clip->scrollsY)) {
          clipped.push_back({items.back(), *clip});
        }
      }
    } else if (shown && (isPicture(node) || isBand(node, screen))) {
      pictures.push_back({node, LayoutAudit::pathOf(node), rect, dialogOf(node)});
    }
    for (const eng::Node* child : node->getChildren()) {
      visit(child);
    }
    if (clipping) {
      clips.pop_back();
    }
  }

  // The button or picture a node belongs to, else the largest picture of its dialog
  // under its centre; nullptr when it lies on the bare screen. A picture as wide as
  // the screen is a background, not a board: the screen bounds what lies on it; nor
  // is a picture less than twice the node's size (an item, an icon) a board.
  const Placed* containerOf(const Placed& item) const {
    for (const eng::Node* n = item.node->getParent(); n != nullptr && n != item.dialog;
         n = n->getParent()) {
      for (const std::vector<Placed>* list : {&items, &pictures}) {
        for (const Placed& p : *list) {
          if (p.node == n && (isButton(n) || isPicture(n))) {
            return &p;
          }
        }
      }
    }
    eng::Vec2 centre(item.rect.getMidX(), item.rect.getMinY() + item.rect.size.height * 0.5f);
    const Placed* best = nullptr;
    for (const Placed& p : pictures) {
      if (p.dialog != item.dialog || isAncestor(item.node, p.node) ||
          !p.rect.containsPoint(centre) ||
          (p.rect.size.width >= 0.9f * screen.size.width && !isBand(p.node, screen))) {
        continue;
      }
      // A button's own picture or a part of an animated effect is no board.
      bool ofAButtonOrEffect = false;
      for (const eng::Node* n = p.node->getParent(); n != nullptr; n = n->getParent()) {
        ofAButtonOrEffect =
            ofAButtonOrEffect || isButton(n) || dynamic_cast<const eng::Armature*>(n) != nullptr;
      }
      float area = p.rect.size.width * p.rect.size.height;
      if (!ofAButtonOrEffect && area >= 2.0f * item.rect.size.width * item.rect.size.height &&
          (best == nullptr || area > best->rect.size.width * best->rect.size.height)) {
        best = &p;
      }
    }
    return best;
  }
};

const eng::Node* commonAncestor(const eng::Node* a, const eng::Node* b) {
  for (const eng::Node* n = a->getParent(); n != nullptr; n = n->getParent()) {
    if (isAncestor(n, b)) {
      return n;
    }
  }
  return nullptr;
}

bool meant(const Placed& a, const Placed& b, const IntendedOverlap& pair) {
  const eng::Node* common = commonAncestor(a.node, b.node);
  if (common == nullptr) {
    return false;
  }
  std::string scope = LayoutAudit::pathOf(common);
  if (scope.find(pair.scope) == std::string::npos) {
    return false;
  }
  auto below = [&](const std::string& path) { return path.substr(scope.size() + 1); };
  return below(a.path).starts_with(pair.first) && below(b.path).starts_with(pair.second);
}

// Vietnamese writes nearly every phrase with a mark outside plain ASCII; a line of
// two or more plain words (two letters or more) with none reads as English.
bool lineReadsAsEnglish(const std::string& line) {
  int words = 0;
  int letters = 0;
  for (unsigned char c : line) {
    if (c >= 0x80) {
      return false;
    }
    if (std::isalpha(c) != 0) {
      ++letters;
      continue;
    }
    words += letters >= 2 ? 1 : 0;
    letters = 0;
  }
  words += letters >= 2 ? 1 : 0;
  return words >= 2;
}

bool readsAsEnglish(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (lineReadsAsEnglish(line)) {
      return true;
    }
  }
  return false;
}

} // namespace

std::string LayoutFault::describe() const {
  auto text = [](const eng::Rect& r) {
    std::ostringstream out;
    out << "(" << r.getMinX() << ", " << r.getMinY() << ")-(" << r.getMaxX() << ", " << r.getMaxY()
        << ")";
    return out.str();
  };
  const char* what = kind == Kind::OffScreen        ? "leaves the screen"
                     : kind == Kind::OutOfContainer ? "leaves what it is laid on"
                     : kind == Kind::Overlap        ? "overlaps"
                     : kind == Kind::FocusFrameCuts ? "has a focus frame cutting across"
                     : kind == Kind::TextCut        ? "is cut to fit"
                     : kind == Kind::WordBroken     ? "is broken inside a word to fit"
                     : kind == Kind::StrayMark      ? "shows the player a stray mark of"
                     : kind == Kind::UnevenText     ? "is drawn at another size than its like"
                     : kind == Kind::TextTooSmall   ? "is too small to read in"
                                                    : "is cut across by the clip of";
  return path + " " + text(rect) + " " + what + " " + otherPath + " " + text(other);
}

LayoutAudit::LayoutAudit(std::vector<IntendedOverlap> intended) : _intended(std::move(intended)) {}

std::string LayoutAudit::pathOf(const eng::Node* node) {
  std::string path;
  for (const eng::Node* n = node; n != nullptr; n = n->getParent()) {
    std::string part = className(n);
    if (n->getTag() != eng::Node::INVALID_TAG) {
      part += "#" + std::to_string(n->getTag());
    }
    if (!n->getName().empty()) {
      part += "'" + n->getName() + "'";
    }
    if (const eng::Node* parent = n->getParent()) {
      const auto& siblings = parent->getChildren();
      auto index = std::find(siblings.begin(), siblings.end(), n) - siblings.begin();
      part += "[" + std::to_string(index) + "]";
    }
    path = path.empty() ? part : part + "/" + path;
  }
  if (const auto* label = dynamic_cast<const eng::Label*>(node)) {
    path += " \"" + label->getString().substr(0, 32) + "\"";
  }
  return path;
}

std::vector<LayoutFault> LayoutAudit::inspect(eng::Node* root, const eng::Rect& screen) const {
  Walk walk{screen, {}, {}, {}, {}};
  walk.visit(root);
  std::vector<LayoutFault> faults;
  for (const auto& [button, clip] : walk.clipped) {
    faults.push_back({LayoutFault::Kind::Clipped, button.path, button.rect, clip.path, clip.rect});
  }
  for (const Placed& item : walk.items) {
    if (const auto* label = dynamic_cast<const eng::Label*>(item.node)) {
      eng::AffineTransform t = label->getNodeToWorldTransform();
      float scale = std::hypot(t.c, t.d);
      float line = label->getLineHeight() * label->getFontScale() * scale;
      if (label->isTruncated()) {
        faults.push_back({LayoutFault::Kind::TextCut, item.path, item.rect, "its box",
                          worldRect(label, {{0.0f, 0.0f}, label->getContentSize()})});
      } else if (breaksAWord(label->getString(), label->getDisplayedString())) {
        faults.push_back({LayoutFault::Kind::WordBroken, item.path, item.rect, "its box",
                          worldRect(label, {{0.0f, 0.0f}, label->getContentSize()})});
      } else if (label->getDisplayedString().find('*') != std::string::npos) {
        faults.push_back(
            {LayoutFault::Kind::StrayMark, item.path, item.rect, "its text \"*\"", item.rect});
      } else if (line > 0.0f && line < SmallestLine) {
        faults.push_back({LayoutFault::Kind::TextTooSmall, item.path, item.rect,
                          "a line of " + std::to_string(line), item.rect});
      }
    }
    if (!inside(item.rect, screen)) {
      faults.push_back({LayoutFault::Kind::OffScreen, item.path, item.rect, "screen", screen});
      continue;
    }
    if (const Placed* container = walk.containerOf(item)) {
      if (!laidWithin(item, container->rect)) {
        faults.push_back({LayoutFault::Kind::OutOfContainer, item.path, item.rect, container->path,
                          container->rect});
      }
    }
  }
  // Like texts: the same place in like cells or rows (their paths the same but for the
  // indices) at the same font size. Shrunk apart, the row reads unevenly.
  // Lines of one list are like texts too: labels of one parent at one font size, in
  // one column.
  std::map<std::pair<std::string, float>, std::vector<const Placed*>> likes;
  std::map<std::pair<const eng::Node*, float>, std::vector<const Placed*>> lines;
  for (const Placed& item : walk.items) {
    if (const auto* label = dynamic_cast<const eng::Label*>(item.node)) {
      likes[{withoutIndices(item.path), label->getLineHeight()}].push_back(&item);
      lines[{label->getParent(), label->getLineHeight()}].push_back(&item);
    }
  }
  auto compare = [&](const std::vector<const Placed*>& group, bool rowsToo) {
    auto size = [](const Placed* p) {
      eng::AffineTransform t = p->node->getNodeToWorldTransform();
      return static_cast<const eng::Label*>(p->node)->getFontScale() * std::hypot(t.c, t.d);
    };
    // In one row (their middles level) or one column (their middles, or an edge, in line).
    auto aligned = [rowsToo](const eng::Rect& a, const eng::Rect& b) {
      auto near = [](float x, float y) { return std::abs(x - y) <= 2.0f * Slack; };
      return (rowsToo && near(a.getMidY(), b.getMidY())) || near(a.getMidX(), b.getMidX()) ||
             near(a.getMinX(), b.getMinX()) || near(a.getMaxX(), b.getMaxX());
    };
    bool found = false;
    for (std::size_t i = 0; i < group.size() && !found; ++i) {
      for (std::size_t j = i + 1; j < group.size() && !found; ++j) {
        const Placed* a = group[i];
        const Placed* b = group[j];
        float ratio = std::max(size(a), size(b)) / std::min(size(a), size(b));
        if (aligned(a->rect, b->rect) && ratio > 1.1f) {
          faults.push_back({LayoutFault::Kind::UnevenText, a->path, a->rect, b->path, b->rect});
          found = true;
        }
      }
    }
  };
  for (const auto& [key, group] : likes) {
    compare(group, true);
  }
  for (const auto& [key, group] : lines) {
    compare(group, false);
  }
  for (std::size_t i = 0; i < walk.items.size(); ++i) {
    for (std::size_t j = i + 1; j < walk.items.size(); ++j) {
      const Placed& a = walk.items[i];
      const Placed& b = walk.items[j];
      // Text laid over the whole scene (a passing notice) belongs to no dialog, and may
      // no more cover a button than a dialog's own text may.
      bool overScene =
          (a.dialog == nullptr && isButton(b.node)) || (b.dialog == nullptr && isButton(a.node));
      if ((a.dialog != b.dialog && !overScene) || isAncestor(a.node, b.node) ||
          isAncestor(b.node, a.node) || !overlapping(a.rect, b.rect)) {
        continue;
      }
      bool intended = std::any_of(_intended.begin(), _intended.end(), [&](const auto& pair) {
        return meant(a, b, pair) || meant(b, a, pair);
      });
      if (!intended) {
        faults.push_back({LayoutFault::Kind::Overlap, a.path, a.rect, b.path, b.rect});
      }
    }
  }
  // A frame may not cut across what lies beside its button: run into it deeper than
  // its margin with more than a margin of it left outside. (Grazing the edge of a
  // neighbour packed close is no fault.) What overlaps the button itself is an
  // overlap above, or meant; a slider is no audited button, so what is drawn over it
  // (its icon) must be framed with it.
  constexpr float depth = eng::FocusHighlight::Margin;
  for (const eng::Node* button : eng::FocusNavigator::candidates(root)) {
    eng::Rect frame = eng::FocusHighlight::frameOf(button);
    eng::Rect within(frame.getMinX() + depth, frame.getMinY() + depth,
                     frame.size.width - 2.0f * depth, frame.size.height - 2.0f * depth);
    eng::Rect around(frame.getMinX() - depth, frame.getMinY() - depth,
                     frame.size.width + 2.0f * depth, frame.size.height + 2.0f * depth);
    eng::Rect own = ownRect(button);
    const eng::Node* dialog = dialogOf(button);
    for (const Placed& item : walk.items) {
      if (item.node == button || item.dialog != dialog || isAncestor(item.node, button) ||
          isAncestor(button, item.node) || !overlapping(item.rect, within) ||
          inside(item.rect, around) || inside(frame, item.rect) ||
          (isButton(button) && overlapping(item.rect, own))) {
        continue;
      }
      faults.push_back({LayoutFault::Kind::FocusFrameCuts, LayoutAudit::pathOf(button), frame,
                        item.path, item.rect});
    }
  }
  return faults;
}

namespace {

// The relative luminance of a colour, as contrast between text and ground is judged.
float luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto linear = [](std::uint8_t c) {
    float v = static_cast<float>(c) / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

// Text this close in luminance to its ground does not read at a glance on a phone.
constexpr float LeastContrast = 2.5f;

} // namespace

std::vector<std::string> LayoutAudit::hardToRead(eng::Node* root, SDL_Surface* frame,
                                                 const eng::Rect& screen) {
  std::vector<std::string> faults;
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGBA32, 0);
  if (pixels == nullptr || screen.size.width <= 0.0f || screen.size.height <= 0.0f) {
    SDL_FreeSurface(pixels);
    return faults;
  }
  float sx = static_cast<float>(pixels->w) / screen.size.width;
  float sy = static_cast<float>(pixels->h) / screen.size.height;
  Walk walk{screen, {}, {}, {}, {}};
  walk.visit(root);
  for (const Placed& item : walk.items) {
    const auto* label = dynamic_cast<const eng::Label*>(item.node);
    // A bitmap font brings its own colours and outline.
    if (label == nullptr || label->isBitmapFont()) {
      continue;
    }
    // An effect playing over the text (a purchase's burst) is meant to hide it a moment.
    bool underEffect =
        std::any_of(walk.pictures.begin(), walk.pictures.end(), [&](const Placed& p) {
          bool ofEffect = false;
          for (const eng::Node* n = p.node->getParent(); n != nullptr; n = n->getParent()) {
            ofEffect = ofEffect || dynamic_cast<const eng::Armature*>(n) != nullptr;
          }
          return ofEffect && overlapping(p.rect, item.rect);
        });
    if (underEffect) {
      continue;
    }
    eng::Color4B text = label->getTextColor();
    eng::Color3B tint = label->getDisplayedColor();
    auto shade = [](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(static_cast<int>(a) * static_cast<int>(b) / 255);
    };
    std::uint8_t tr = shade(text.r, tint.r), tg = shade(text.g, tint.g), tb = shade(text.b, tint.b);
    int x0 = std::max(0, static_cast<int>((item.rect.getMinX() - screen.getMinX()) * sx));
    int x1 = std::min(pixels->w, static_cast<int>((item.rect.getMaxX() - screen.getMinX()) * sx));
    int y0 = std::max(0, static_cast<int>((screen.getMaxY() - item.rect.getMaxY()) * sy));
    int y1 = std::min(pixels->h, static_cast<int>((screen.getMaxY() - item.rect.getMinY()) * sy));
    // The ground is what of the label's box is not drawn in the text's own colour.
    std::vector<float> ground;
    for (int y = y0; y < y1; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t* p = row + 4 * x;
        int distance = std::abs(p[0] - tr) + std::abs(p[1] - tg) + std::abs(p[2] - tb);
        if (distance > 96) {
          ground.push_back(luminance(p[0], p[1], p[2]));
        }
      }
    }
    if (ground.size() < 8) {
      continue;
    }
    std::nth_element(ground.begin(),
                     ground.begin() + static_cast<std::ptrdiff_t>(ground.size() / 2), ground.end());
    float back = ground[ground.size() / 2];
    float front = luminance(tr, tg, tb);
    float contrast = (std::max(back, front) + 0.05f) / (std::min(back, front) + 0.05f);
    if (contrast < LeastContrast) {
      std::ostringstream line;
      line << item.path << " reads at a contrast of " << contrast << " with what lies behind it";
      faults.push_back(line.str());
    }
  }
  SDL_FreeSurface(pixels);
  return faults;
}

std::vector<std::string> LayoutAudit::englishLeftIn(eng::Node* root) {
  eng::Rect anywhere;
  Walk walk{anywhere, {}, {}, {}, {}};
  walk.visit(root);
  std::vector<std::string> english;
  for (const Placed& item : walk.items) {
    const auto* label = dynamic_cast<const eng::Label*>(item.node);
    if (label != nullptr && readsAsEnglish(label->getDisplayedString())) {
      english.push_back(item.path);
    }
  }
  return english;
}

std::vector<std::string> LayoutAudit::missingPictures(const std::vector<std::string>& log) {
  std::vector<std::string> missing;
  for (const std::string& line : log) {
    for (const char* mark : {"not found", "cannot", "missing", "has no", "no frame"}) {
      if (line.find(mark) != std::string::npos) {
        missing.push_back(line);
        break;
      }
    }
  }
  return missing;
}

} // namespace ozz::test
