#pragma once

#include "armature/ArmatureData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Plays the movements of one armature at 60 frames a second and poses its bones:
// each animated bone takes its setup transform plus the value between the two frames
// around the current time. Bones the movement does not animate are hidden while it
// plays. Movement events are reported after the update that caused them.
class ArmatureAnimation {
public:
  enum class MovementEventType { Start, Complete, LoopComplete };
  using MovementListener =
      std::function<void(MovementEventType type, const std::string& movementID)>;

  struct BonePose {
    ArmatureData::Transform local;
    // In the armature's space.
    ArmatureData::Affine world;
    int displayIndex = 0;
    int z = 0;
    float alpha = 1.0f;
  };

  explicit ArmatureAnimation(std::shared_ptr<const ArmatureData> data);

  // loop < 0 takes the movement's own setting, 0 plays once, above 0 loops. The blend
  // time is accepted for callers' sake; movements switch at once. Unknown movement:
  // one log line, nothing changes.
  void play(const std::string& name, int durationTo = -1, int loop = -1);
  void playWithIndex(int index, int durationTo = -1, int loop = -1);
  void stop();
  void pause() { _paused = true; }
  void resume() { _paused = false; }

  int getMovementCount() const { return static_cast<int>(_data->movements.size()); }
  const std::string& getCurrentMovementID() const { return _movementID; }
  bool isPlaying() const { return _movement >= 0 && !_paused && !_complete; }
  bool isComplete() const { return _complete; }
  float getCurrentFrame() const { return _frame; }
  void setSpeedScale(float scale) { _speedScale = scale; }
  float getSpeedScale() const { return _speedScale; }

  void setMovementEventCallFunc(MovementListener listener) { _listener = std::move(listener); }

  void update(float dt);
  const std::vector<BonePose>& getBonePoses() const { return _poses; }

private:
  void start(int index, int loop);
  void pose();
  void report(MovementEventType type);
  // Brings a looping movement's frame back within it, reporting each loop completed.
  void wrap(float duration);

  std::shared_ptr<const ArmatureData> _data;
  std::vector<BonePose> _poses;
  int _movement = -1;
  std::string _movementID;
  bool _loop = false;
  bool _paused = false;
  bool _complete = false;
  float _frame = 0.0f;
  float _speedScale = 1.0f;
  MovementListener _listener;
  std::vector<MovementEventType> _events;
};

} // namespace eng
