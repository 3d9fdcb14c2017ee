/*
 * Lets FlowExplorer walk the real game, and a tiny home screen with one dialog, and checks the
 * faults it reports. Each test gives the explorer a start function that builds the first state,
 * calls explore(), then compares findFaults() with what is expected. The tests on the real game
 * also write the graph to disk and ask for certain screens by label, so that an empty fault list
 * cannot come from a walk that stopped short of them.
 */
#include "scenes/flow/FlowExplorer.h"

#include "2d/Director.h"
#include "2d/Menu.h"
#include "2d/MenuItemSprite.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "core/GameMode.h"
#include "core/GameTables.h"
#include "core/IngameManager.h"
#include "core/LoadingType.h"
#include "scenes/AppDelegate.h"
#include "scenes/LoadingScene.h"
#include "scenes/SceneTestFixture.h"
#include "ui/BaseLayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>

namespace ozz::test {
namespace {

// The sprite has no image, so the button gets its size by hand to have an area a finger can hit.
// Its name is what the explorer's action text shows, as in "tap open".
eng::MenuItem* namedButton(const std::string& name, eng::MenuItem::Callback callback) {
  eng::MenuItem* item =
      eng::MenuItemSprite::create(eng::Sprite::create(), nullptr, nullptr, std::move(callback));
  item->setContentSize(eng::Size(200.0f, 100.0f));
  item->setName(name);
  return item;
}

// A modal dialog with one button: it either closes the dialog or, as a guard that
// turns the whole menu off on the first press, leaves the player stuck.
class TrapDialogView : public BaseLayer {
public:
  static TrapDialogView* create(bool trapped) {
    return eng::createCounted<TrapDialogView>(trapped);
  }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  TrapDialogView() = default;
  bool selfInit(bool trapped) {
    if (!BaseLayer::selfInit()) {
      return false;
    }
    // The expected fault depends on the home's button being out of reach: if "open" still
    // answered, another tap would add a second dialog and the trapped state would change.
    swallowAllTouches();
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->addChild(namedButton("ok", [this, menu, trapped](eng::Ref*) {
      if (trapped) {
        // The dialog stays up with its only button off. That is a new state, labelled "(no
        // button)", so the fault is expected there and not on the dialog as it first opens.
        menu->setEnabled(false);
      } else {
        removeFromParent();
      }
    }));
    // The menu sits at the origin, so this position is in the dialog's own coordinates.
    menu->getChildren().at(0)->setPosition(640.0f, 200.0f);
    addChild(menu);
    return true;
  }
};

// A home screen with one button that opens the dialog.
class TrapHomeScene : public BaseLayer {
public:
  static TrapHomeScene* create(bool trapped) { return eng::createCounted<TrapHomeScene>(trapped); }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  TrapHomeScene() = default;
  bool selfInit(bool trapped) {
    if (!BaseLayer::selfInit()) {
      return false;
    }
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->addChild(namedButton(
        "open", [this, trapped](eng::Ref*) { addChild(TrapDialogView::create(trapped), 10); }));
    menu->getChildren().at(0)->setPosition(200.0f, 600.0f);
    addChild(menu);
    return true;
  }
};

class FlowExplorerTest : public SceneTestFixture {
protected:
  // The running scenes go first, while the AppDelegate still exists, and the base fixture last. In
  // the trap test _app was never set, and resetting it does nothing.
  void TearDown() override {
    eng::Director::getInstance()->reset();
    _app.reset();
    SceneTestFixture::TearDown();
  }

  void launch() {
    _app = std::make_unique<AppDelegate>();
    ASSERT_TRUE(_app->applicationDidFinishLaunching(false));
  }

  // Gives "" for no lines at all, so comparing with "" passes only without faults and a failure
  // prints each fault on its own line.
  static std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
      text += line + "\n";
    }
    return text;
  }

  // Whether a state of that screen and those dialogs was explored.
  static bool reached(const FlowExplorer& explorer, const std::string& screen) {
    for (const FlowExplorer::State& state : explorer.getStates()) {
      // Labels read like "HomeScene | SettingDialogView (...)". The added space stops a match on a
      // longer name, and the search for a further " | " rejects extra dialogs: "HomeScene" alone
      // does not match that label. A state that was seen but not expanded does not count.
      if (state.expanded && state.label.rfind(screen + " ", 0) == 0 &&
          state.label.find(" | ", screen.size()) == std::string::npos) {
        return true;
      }
    }
    return false;
  }

  // The graph goes beside the test binary (or to OZZARD_FLOW_GRAPH_DIR), and as
  // a picture when Graphviz is there.
  static void writeGraph(const FlowExplorer& explorer, const std::string& name) {
    const char* dir = std::getenv("OZZARD_FLOW_GRAPH_DIR");
    std::string base = std::string(dir != nullptr && dir[0] != '\0' ? dir : ".") + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before dot
    // reads it.
    std::ofstream(base + ".dot") << explorer.toDot();
    // Without dot the command stops at its first half with a nonzero status, which only prints a
    // line; the test's result never depends on Graphviz.
    std::string command =
        "command -v dot >/dev/null && dot -Tsvg " + base + ".dot -o " + base + ".svg";
    if (std::system(command.c_str()) != 0) {
      std::printf("FlowExplorerTest %s.dot written; no picture without Graphviz\n", base.c_str());
    }
  }

  std::unique_ptr<AppDelegate> _app;
};

TEST_F(FlowExplorerTest, FromAColdStartEveryScreenLeadsHomeAndAnswersSomeInput) {
  FlowExplorer::Options options;
  options.start = [this] { launch(); };
  FlowExplorer explorer(options);
  ASSERT_TRUE(explorer.explore());
  writeGraph(explorer, "flow_cold_start");
  EXPECT_EQ(joined(explorer.findFaults()), "");
  // The bounds leave room for the far corners of the game.
  for (const char* screen :
       {"HomeScene | SettingDialogView", "HomeScene | ExitDialogView",
        "SelectLevelScene | GameShopView | InappView", "LevelScene | PauseDialogView",
        "LevelScene | SaveMeDialogView", "LevelScene | LevelFinishedDialogView"}) {
    EXPECT_TRUE(reached(explorer, screen)) << screen;
  }
}

TEST_F(FlowExplorerTest, TheLastLevelAndItsEndingLeadHome) {
  FlowExplorer::Options options;
  // The record is filled in before the loading scene is asked for, since it names the level to
  // open.
  options.start = [this] {
    launch();
    run(6.0f);
    IngameManager* record = IngameManager::getInstance();
    record->setModeGame(GameMode::Arcade);
    record->setNowLevel(120);
    LoadingScene::changeTo(LoadingType::Level);
  };
  // The walk begins at the level instead of a cold start, so it gets by with less than the default
  // depth of 10.
  options.maxDepth = 6;
  FlowExplorer explorer(options);
  ASSERT_TRUE(explorer.explore());
  writeGraph(explorer, "flow_last_level");
  EXPECT_EQ(joined(explorer.findFaults()), "");
  EXPECT_TRUE(reached(explorer, "LevelScene | DragonLevelFinishedDialogView"));
}

// A record part-way through the game, opened on the level where it matters.
struct RecordCase {
  // Serves as graph file name, printed parameter and test name suffix, so it must be unique and
  // hold only letters, digits and underscores.
  const char* graph;
  std::function<void(IngameManager*)> prepare;
  // Written in the form reached() takes: the screen, then its dialogs, without the buttons.
  std::vector<const char*> screens;
};

// GoogleTest prints a parameter through this; otherwise it would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const RecordCase& c) {
  return out << c.graph;
}

// Chapter 1's last level with its relics missing or found: Next opens the chapter
// keys over the level, their cancel goes to the map.
std::function<void(IngameManager*)> chapterEnd(bool relicsFound) {
  // The flag is captured by value because the returned function outlives this call.
  return [relicsFound](IngameManager* record) {
    record->setModeGame(GameMode::Arcade);
    record->setNowUserLevel(20);
    record->setNowUserChapter(1);
    record->setNowUserChapterShowDialog(1);
    record->setNowLevel(20);
    if (relicsFound) {
      for (int level : chapterRelicLevelsOf(1)) {
        record->unlockChapterItem(level);
      }
    }
  };
}

// Uses WithParamInterface and not TestWithParam, which would bring in a second ::testing::Test
// base beside the one from FlowExplorerTest.
class FlowExplorerRecordTest : public FlowExplorerTest,
                               public ::testing::WithParamInterface<RecordCase> {};

TEST_P(FlowExplorerRecordTest, EveryScreenLeadsHomeAndAnswersSomeInput) {
  const RecordCase& c = GetParam();
  FlowExplorer::Options options;
  options.start = [this, &c] {
    launch();
    run(6.0f);
    c.prepare(IngameManager::getInstance());
    LoadingScene::changeTo(LoadingType::Level);
  };
  options.maxDepth = 6;
  FlowExplorer explorer(options);
  ASSERT_TRUE(explorer.explore());
  writeGraph(explorer, c.graph);
  EXPECT_EQ(joined(explorer.findFaults()), "");
  for (const char* screen : c.screens) {
    EXPECT_TRUE(reached(explorer, screen)) << screen;
  }
}

// The two chapter cases differ in their last screen: missing relics need the keys dialog over the
// map, found ones a map with no dialog on it.
INSTANTIATE_TEST_SUITE_P(
    Records, FlowExplorerRecordTest,
    ::testing::Values(
        RecordCase{"flow_chapter_keys",
                   chapterEnd(false),
                   {"LevelScene | LevelFinishedDialogView", "LevelScene | ChapterKeysDialogView",
                    "SelectLevelScene | ChapterKeysDialogView"}},
        RecordCase{"flow_chapter_complete",
                   chapterEnd(true),
                   {"LevelScene | LevelFinishedDialogView", "LevelScene | ChapterKeysDialogView",
                    "SelectLevelScene"}},
        // A classic run on its last level.
        RecordCase{"flow_classic_run_end",
                   [](IngameManager* record) {
                     // The reset comes before the other calls so that it cannot undo what they
                     // set.
                     record->resetClassicMode(5u);
                     record->setModeGame(GameMode::Classic);
                     record->setPassedClassicLevelNumber(23);
                     record->updateNewClassicLevel();
                   },
                   {"LevelScene | PauseDialogView", "LevelScene | SaveMeDialogView"}}),
    [](const ::testing::TestParamInfo<RecordCase>& each) { return std::string(each.param.graph); });

TEST_F(FlowExplorerTest, ADialogThatTrapsThePlayerIsNamedWithThePathIntoIt) {
  struct Case {
    bool trapped;
    std::string fault;
  };
  for (const Case& c : {Case{true, "TrapHomeScene | TrapDialogView (no button): no input changes "
                                   "anything; reached by tap open, tap ok"},
                        Case{false, ""}}) {
    SCOPED_TRACE(c.trapped ? "trapped" : "closes");
    FlowExplorer::Options options;
    // With the default "HomeScene" no state here would count as home, and the closing dialog would
    // be reported too.
    options.homeScreen = "TrapHomeScene";
    options.start = [trapped = c.trapped] {
      eng::Scene* scene = eng::Scene::create();
      scene->addChild(TrapHomeScene::create(trapped));
      eng::Director::getInstance()->runWithScene(scene);
    };
    FlowExplorer explorer(options);
    ASSERT_TRUE(explorer.explore());
    std::vector<std::string> faults = explorer.findFaults();
    std::string found;
    // The trapped state also has no way home, which is a fault of its own, so only the line about
    // dead input is compared.
    for (const std::string& fault : faults) {
      if (fault.find("no input changes anything") != std::string::npos) {
        found = fault;
      }
    }
    EXPECT_EQ(found, c.fault) << joined(faults);
    if (!c.trapped) {
      EXPECT_TRUE(faults.empty()) << joined(faults);
    }
    // TearDown runs once after both cases, so the first scene has to be dropped here before the
    // second starts.
    eng::Director::getInstance()->reset();
  }
}

} // namespace
} // namespace ozz::test
