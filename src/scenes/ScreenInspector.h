#pragma once

#include "base/Vec2.h"

#include <string>
#include <vector>

namespace eng {
class Node;
class Scene;
} // namespace eng

namespace ozz {

// Reads what a player sees on screen, for scripted runs and the flow explorer:
// the screen (the class of the scene's first layer), the dialogs open over it and
// the buttons a finger could press now, each named by a path from the scene.
//
// A path is a list of segments separated by '/', one per node from the scene down:
// "Class", "Class#tag", "#tag", "Class[i]" or "Class#tag[i]" (the i-th child, from
// 0, that matches the rest; "*" matches any class).
class ScreenInspector {
public:
  struct Control {
    std::string path;
    // The button's name, else its picture, else the last segment of its path.
    std::string label;
    eng::Vec2 point;
  };

  // The scene on screen; during a fade, the scene coming in.
  static eng::Scene* currentScene();
  // Empty when nothing is on screen.
  static std::string screenName();
  // The open dialogs (and shop panels), back to front.
  static std::vector<std::string> dialogNames();
  // Whether the name is the screen's or one of the open dialogs'.
  static bool isShowing(const std::string& name);
  // No fade, no loading screen and no change of scene pending.
  static bool isSettled();
  // Visible enabled buttons that a touch can reach: those of the front dialog when
  // one is open, else every one on screen. In drawing order.
  static std::vector<Control> controls();
  // "Screen | Dialog | Dialog".
  static std::string describe();

  // Whether every segment of the path is written as above.
  static bool isPath(const std::string& path);
  static eng::Node* findByPath(const std::string& path);
  // The first visible node with the tag, in drawing order.
  static eng::Node* findByTag(int tag);
  // The first reachable button with the name, or whose picture has it.
  static eng::Node* findByPicture(const std::string& picture);
  static eng::Vec2 centreOf(const eng::Node* node);
  static std::string className(const eng::Node* node);
  static std::string pathOf(const eng::Node* node);
};

} // namespace ozz
