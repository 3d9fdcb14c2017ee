#pragma once

namespace ozz {

// What a button of a scene, or of a dialog it opened, asks that scene to do.
enum class ButtonType : int {
  Setting = 0,
  Rate = 1,
  Play = 2,
  Classic = 3,
  Tarnwick = 4,
  SaveMe = 5,
  GiveUp = 6,
  Leaderboard = 7,
  CloseDialog = 8,
  About = 9,
  AcceptExit = 10,
  MoreGames = 11,
  Exit = 12,
  Pause = 13,
  Resume = 14,
  Replay = 15,
  Home = 16,
  Next = 18,
  CloseQuest = 19,
};

} // namespace ozz
