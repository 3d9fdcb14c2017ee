/*
 * Answers questions about what is on screen by walking the live node tree, and keeps no state of
 * its own. The queries start from currentScene; names come from the nodes' runtime types. Controls
 * are reported with a path that findByPath can turn back into a node, which works as long as the
 * tree has not changed in between. Both directions rely on matches to compare a node with a path
 * segment, so a change to the path format has to be made in pathOf and in parseSegment.
 */
#include "scenes/ScreenInspector.h"

#include "2d/Director.h"
#include "2d/Menu.h"
#include "2d/MenuItemSprite.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "2d/TransitionScene.h"
#include "base/Assert.h"
#include "widgets/Button.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>

namespace ozz {

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Dialogs, and the shop panels and store layer that behave as dialogs do.
bool isOverlay(const eng::Node* node) {
  // The test goes by class name, so a new kind of dialog is recognised only if its name has one of
  // these endings or is added here.
  std::string name = ScreenInspector::className(node);
  return endsWith(name, "DialogView") || endsWith(name, "ShopView") || name == "InappView";
}

// Nodes come in draw order, back to front, and controls depends on that to find the frontmost
// overlay. A null or hidden root gives an empty list.
std::vector<const eng::Node*> visibleNodes(const eng::Node* root) {
  std::vector<const eng::Node*> nodes;
  if (root != nullptr && root->isVisible()) {
    root->collectInDrawOrder(nodes, true);
  }
  return nodes;
}

bool onScreen(const eng::Vec2& point) {
  eng::Director* director = eng::Director::getInstance();
  eng::Vec2 origin = director->getVisibleOrigin();
  eng::Size size = director->getVisibleSize();
  return point.x >= origin.x && point.y >= origin.y && point.x <= origin.x + size.width &&
         point.y <= origin.y + size.height;
}

// Whether a finger could press the node now.
bool isPressable(const eng::Node* node) {
  if (!node->isRunning()) {
    return false;
  }
  if (const auto* item = dynamic_cast<const eng::MenuItem*>(node)) {
    // A menu item counts only as a direct child of a menu, and both have to be enabled.
    const auto* menu = dynamic_cast<const eng::Menu*>(item->getParent());
    return item->isEnabled() && menu != nullptr && menu->isEnabled() &&
           onScreen(ScreenInspector::centreOf(node));
  }
  if (const auto* button = dynamic_cast<const eng::Button*>(node)) {
    eng::Vec2 point = ScreenInspector::centreOf(node);
    // The hit test is made at the button's centre, the same point that controls reports.
    return button->isTouchEnabled() && button->isEnabled() && onScreen(point) &&
           button->hitTest(point);
  }
  return false;
}

// Gives the bare picture name, from the sprite frame if there is one and otherwise from the
// texture key. Folder and extension are cut, so select_level/slider_bar_normal.png becomes
// slider_bar_normal. Nodes without a sprite give an empty string.
std::string pictureOf(const eng::Node* node) {
  const eng::Node* image = node;
  if (const auto* item = dynamic_cast<const eng::MenuItemSprite*>(node)) {
    image = item->getNormalImage();
  } else if (const auto* button = dynamic_cast<const eng::Button*>(node)) {
    image = button->getNormalSprite();
  }
  const auto* sprite = dynamic_cast<const eng::Sprite*>(image);
  if (sprite == nullptr) {
    return {};
  }
  std::string name;
  if (sprite->getSpriteFrame() != nullptr) {
    name = eng::SpriteFrameCache::getInstance()->getNameOfFrame(sprite->getSpriteFrame());
  } else if (sprite->getTexture() != nullptr) {
    name = sprite->getTexture()->getKey();
  }
  std::size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) {
    name = name.substr(slash + 1);
  }
  std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// One step of a path. A missing tag matches any tag, and the index counts from 0 among the
// siblings that match.
struct Segment {
  std::string className;
  std::optional<int> tag;
  std::size_t index = 0;
};

// Reads class, #tag and [index], the last two optional: Menu#19[1] is the second Menu with tag 19.
// An empty class becomes *, which matches every class.
std::optional<Segment> parseSegment(const std::string& text) {
  Segment segment;
  std::string rest = text;
  std::size_t bracket = rest.find('[');
  if (bracket != std::string::npos) {
    // The index is taken off the end first, so that only digits are left behind the # for the tag.
    if (rest.back() != ']') {
      return std::nullopt;
    }
    char* end = nullptr;
    std::string number = rest.substr(bracket + 1, rest.size() - bracket - 2);
    long index = std::strtol(number.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so anything left over makes the segment
    // invalid. An index may not be negative, whereas a tag may.
    if (number.empty() || *end != '\0' || index < 0) {
      return std::nullopt;
    }
    segment.index = static_cast<std::size_t>(index);
    rest = rest.substr(0, bracket);
  }
  std::size_t hash = rest.find('#');
  if (hash != std::string::npos) {
    char* end = nullptr;
    std::string number = rest.substr(hash + 1);
    long tag = std::strtol(number.c_str(), &end, 10);
    if (number.empty() || *end != '\0') {
      return std::nullopt;
    }
    segment.tag = static_cast<int>(tag);
    rest = rest.substr(0, hash);
  }
  segment.className = rest.empty() ? "*" : rest;
  return segment;
}

// One bad segment makes the whole path invalid. An empty path still yields one segment, which
// matches any class.
std::optional<std::vector<Segment>> parsePath(const std::string& path) {
  std::vector<Segment> segments;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    std::size_t length = slash == std::string::npos ? std::string::npos : slash - start;
    std::optional<Segment> segment = parseSegment(path.substr(start, length));
    if (!segment) {
      return std::nullopt;
    }
    segments.push_back(*segment);
    if (slash == std::string::npos) {
      return segments;
    }
    start = slash + 1;
  }
}

bool matches(const eng::Node* node, const Segment& segment) {
  return (segment.className == "*" || ScreenInspector::className(node) == segment.className) &&
         (!segment.tag || node->getTag() == *segment.tag);
}

} // namespace

eng::Scene* ScreenInspector::currentScene() {
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  // During a transition the scene coming in is the one inspected.
  if (auto* transition = dynamic_cast<eng::TransitionScene*>(scene)) {
    return transition->getInScene();
  }
  return scene;
}

std::string ScreenInspector::className(const eng::Node* node) {
  ENG_ASSERT(node != nullptr);
  if (node == nullptr) {
    return {};
  }
  // The node is dereferenced so that typeid gives its actual class and not eng::Node.
  const char* mangled = typeid(*node).name();
  int status = 0;
  // The demangled name is allocated with malloc, so it has to be released with free.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Only the part after the last :: is kept, so ozz::HomeView becomes HomeView.
  std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string ScreenInspector::screenName() {
  eng::Scene* scene = currentScene();
  if (scene == nullptr || scene->getChildren().empty()) {
    return {};
  }
  // A scene's first child is taken as its screen.
  return className(scene->getChildren().at(0));
}

std::vector<std::string> ScreenInspector::dialogNames() {
  std::vector<std::string> names;
  for (const eng::Node* node : visibleNodes(currentScene())) {
    if (isOverlay(node)) {
      names.push_back(className(node));
    }
  }
  return names;
}

bool ScreenInspector::isShowing(const std::string& name) {
  if (screenName() == name) {
    return true;
  }
  for (const std::string& dialog : dialogNames()) {
    if (dialog == name) {
      return true;
    }
  }
  return false;
}

// Settled means that no transition is running, no scene is queued and the loading screen is not
// the current one. All three are needed, as a change of screen passes through each state.
bool ScreenInspector::isSettled() {
  eng::Director* director = eng::Director::getInstance();
  return dynamic_cast<eng::TransitionScene*>(director->getRunningScene()) == nullptr &&
         director->getNextScene() == nullptr && screenName() != "LoadingScene";
}

std::vector<ScreenInspector::Control> ScreenInspector::controls() {
  const eng::Node* front = currentScene();
  for (const eng::Node* node : visibleNodes(currentScene())) {
    if (isOverlay(node)) {
      // Later nodes are drawn on top, so the last overlay found wins. Only controls inside it are
      // listed, and those of the screen behind it are left out.
      front = node;
    }
  }
  std::vector<Control> found;
  for (const eng::Node* node : visibleNodes(front)) {
    if (!isPressable(node)) {
      continue;
    }
    Control control;
    control.path = pathOf(node);
    // The label falls back from the node's own name to its picture and then to the last segment of
    // its path, so it does not stay empty.
    control.label = node->getName().empty() ? pictureOf(node) : node->getName();
    if (control.label.empty()) {
      control.label = control.path.substr(control.path.find_last_of('/') + 1);
    }
    control.point = centreOf(node);
    found.push_back(control);
  }
  return found;
}

// Joins the screen and its overlays in draw order, for example HomeView | InappView.
std::string ScreenInspector::describe() {
  std::string text = screenName().empty() ? "(nothing)" : screenName();
  for (const std::string& dialog : dialogNames()) {
    text += " | " + dialog;
  }
  return text;
}

eng::Vec2 ScreenInspector::centreOf(const eng::Node* node) {
  ENG_ASSERT(node != nullptr);
  if (node == nullptr) {
    return {};
  }
  eng::Size size = node->getContentSize();
  // The conversion applies the transforms of the node and its parents, so the centre holds for
  // moved, scaled or turned nodes.
  return node->convertToWorldSpace(eng::Vec2(size.width / 2.0f, size.height / 2.0f));
}

std::string ScreenInspector::pathOf(const eng::Node* node) {
  ENG_ASSERT(node != nullptr);
  std::string path;
  // The walk ends below the root, which is left out of the path because findByPath starts with the
  // children of the scene.
  for (const eng::Node* at = node; at != nullptr && at->getParent() != nullptr;
       at = at->getParent()) {
    Segment segment{className(at), std::nullopt, 0};
    if (at->getTag() != eng::Node::INVALID_TAG) {
      segment.tag = at->getTag();
    }
    std::size_t count = 0;
    for (const eng::Node* sibling : at->getParent()->getChildren()) {
      // The index is the number of matches before this node, so it is read before the node counts
      // itself. The loop still runs to the end, since the total decides whether an index is
      // written: the second of three gives Menu[1], a single one just Menu.
      if (sibling == at) {
        segment.index = count;
      }
      if (matches(sibling, segment)) {
        ++count;
      }
    }
    std::string text = segment.className;
    if (segment.tag) {
      text += "#" + std::to_string(*segment.tag);
    }
    if (count > 1) {
      text += "[" + std::to_string(segment.index) + "]";
    }
    path = path.empty() ? text : text + "/" + path;
  }
  return path;
}

bool ScreenInspector::isPath(const std::string& path) {
  return parsePath(path).has_value();
}

eng::Node* ScreenInspector::findByPath(const std::string& path) {
  std::optional<std::vector<Segment>> segments = parsePath(path);
  if (!segments) {
    return nullptr;
  }
  eng::Node* at = currentScene();
  for (const Segment& segment : *segments) {
    if (at == nullptr) {
      break;
    }
    eng::Node* next = nullptr;
    std::size_t seen = 0;
    for (eng::Node* child : at->getChildren()) {
      // seen goes up only for children that match, so the index skips the others just as in
      // pathOf.
      if (matches(child, segment) && seen++ == segment.index) {
        next = child;
        break;
      }
    }
    at = next;
  }
  // Null when some step found no matching child.
  return at;
}

eng::Node* ScreenInspector::findByTag(int tag) {
  for (const eng::Node* node : visibleNodes(currentScene())) {
    if (node->getTag() == tag) {
      // The list holds const pointers, but the nodes belong to the live scene, and callers get
      // them back as changeable.
      return const_cast<eng::Node*>(node);
    }
  }
  return nullptr;
}

eng::Node* ScreenInspector::findByPicture(const std::string& picture) {
  for (const eng::Node* node : visibleNodes(currentScene())) {
    // Looks through the whole scene, including controls behind an overlay, and returns the first
    // match in draw order.
    if (isPressable(node) && (node->getName() == picture || pictureOf(node) == picture)) {
      return const_cast<eng::Node*>(node);
    }
  }
  return nullptr;
}

} // namespace ozz
