#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ozz::test {

// Walks every screen of the game breadth-first through the real scenes and input
// path. A state is the screen with its open dialogs and the kinds of button a
// finger can press; from each it tries every such button, a tap on the middle of
// the screen and the back key, and in a level being played it lets the bot finish
// or the clock run out. Each state is reached again by replaying its path in a
// forked copy of the game started once, so nothing of one try leaks into another.
//
// It reports a state from which no explored sequence of inputs leads to the home
// screen (a state not yet expanded counts as leading there) and a state in which no
// input changes anything, each with the inputs that lead into it.
class FlowExplorer {
public:
  struct Options {
    // Brings the game from nothing to its first state (frames are stepped after).
    std::function<void()> start;
    std::string homeScreen = "HomeScene";
    int maxDepth = 10;
    int maxStates = 200;
    // Forked tries running at once.
    int parallel = 4;
  };

  struct State {
    std::string key;
    std::string label;
    std::vector<std::string> path;
    bool expanded = false;
    bool home = false;
    bool ended = false;
  };

  struct Edge {
    int from = 0;
    int to = 0;
    std::string action;
  };

  explicit FlowExplorer(Options options);

  // False when the first state could not be reached.
  bool explore();

  const std::vector<State>& getStates() const { return _states; }
  const std::vector<Edge>& getEdges() const { return _edges; }
  // One line per fault, naming the state and the inputs into it.
  std::vector<std::string> findFaults() const;
  // The graph of screens and inputs, in Graphviz's language.
  std::string toDot() const;

private:
  struct Report {
    int action = 0;
    std::string actionName;
    std::string key;
    std::string label;
    std::string screen;
    bool ended = false;
    std::string error;
  };
  struct Fault {
    int state = -1;
    std::string text;
  };
  std::vector<Fault> faults() const;

  // Forks a copy that replays the path of a state and tries each of its inputs;
  // its reports come through the pipe answered.
  int startExpansion(const State& state, int& pid) const;
  static std::vector<Report> collect(int fd);
  void record(int from, const std::vector<Report>& reports);

  Options _options;
  std::vector<State> _states;
  std::vector<Edge> _edges;
  std::vector<std::string> _errors;
};

} // namespace ozz::test
