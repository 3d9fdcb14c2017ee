#pragma once

#include "base/RefPtr.h"

namespace eng {
class Node;
}

namespace ozz {

class GameShop;
class LevelScene;

// The panels and dialogs a level opens over its play: the level shop, the quest,
// pause, the second-chance offer, the gem store, the result and the ending. Each
// sits at the scene's dialog tag, so only one is open at a time; the gem store has
// a tag of its own and opens over the others.
class LevelDialogs {
public:
  explicit LevelDialogs(LevelScene& scene);
  ~LevelDialogs();

  void openShop();
  void closeShop();
  // The seconds the quest stays shown, or a negative figure when it could not open.
  float showQuest();
  bool isQuestOpen() const;
  // The seconds the open quest takes to hide.
  float hideQuest();
  void showFinished();
  void showEnding();
  bool isEndingOpen() const;
  bool showChapterKeys();
  void openSaveMe();
  // Once gems are bought the offer can be taken, so its buttons answer again.
  void enableSaveMeButtons();
  void openPause();
  bool isOpen() const;
  // Any dialog but the quest keeps play from starting.
  bool holdsPlay() const;
  void popOut(float growSeconds, float shrinkSeconds);
  void openStore();
  void closeStore();

private:
  void addDimmer(const char* picture, int z, int tag);
  // Pops a dialog in at z 11 over the dimmer, as every paused-play dialog does.
  void popIn(eng::Node* dialog);
  eng::Node* openDialog() const;
  GameShop* gameShop();

  LevelScene& _scene;
  eng::RefPtr<GameShop> _gameShop;
};

} // namespace ozz
