#pragma once

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Sprite;
}

namespace ozz {

class MSpinAction;

// A wheel of n segments with pegs on its rim and a needle above it. It spins at a
// constant speed, then picks the winning segment and slows down to stop on it.
class Roulette : public eng::Node {
public:
  using PrizeCallback = std::function<void(Roulette*)>;
  static constexpr float ConstantSpinSpeed = 200.0f;
  static constexpr int RoundsToStop = 2;

  static Roulette* create(const std::string& name, int segments);

  virtual bool init(const std::string& name, int segments);
  virtual void spin();
  virtual void endConstantSpin();
  virtual void fixTheRoulette(eng::Node* node);
  virtual void endOfSpin(eng::Node* node);
  virtual void setProbabilityDistribution(const std::vector<float>& probabilities);
  virtual void setPrizeCallback(PrizeCallback callback);
  virtual float getSpinSpeed() const { return _spinSpeed; }
  virtual void setSpinSpeed(float speed) { _spinSpeed = speed; }
  virtual int getSpinningRoundNumToStop() const { return _spinningRoundNumToStop; }
  virtual void setSpinningRoundNumToStop(int rounds) { _spinningRoundNumToStop = rounds; }

  void update(float dt) override;

  // The winner for a draw x in [0, 100): the first segment whose running sum of
  // probabilities exceeds x (the last one when rounding leaves the sum short).
  int chooseSegment(float x) const;
  // Where the wheel stops, before the snap, for a winner and a jitter in degrees.
  float stopTarget(int chosen, int jitter) const;
  // The segment whose span the needle points into for a wheel rotation.
  int segmentUnderNeedle(float wheelRotation) const;

  int getSegmentCount() const { return _segments; }
  int getChosenIndex() const { return _chosen; }
  eng::Node* getWheel() const { return _wheel.get(); }
  eng::Sprite* getNeedle() const { return _needle; }
  MSpinAction* getSpinAction() const { return _spinAction.get(); }
  const eng::RefVector<eng::Sprite>& getPegs() const { return _pegs; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  Roulette() = default;
  bool selfInit(const std::string& name, int segments) { return init(name, segments); }

private:
  float segmentAngle() const { return 360.0f / static_cast<float>(_segments); }

  std::string _name;
  int _segments = 0;
  std::vector<float> _probabilities;
  eng::RefPtr<eng::Node> _wheel;
  eng::Sprite* _needle = nullptr;
  int _chosen = 0;
  float _extraStop = 0.0f;
  eng::RefPtr<MSpinAction> _spinAction;
  eng::RefVector<eng::Sprite> _pegs;
  PrizeCallback _prizeCallback;
  float _spinSpeed = 500.0f;
  int _spinningRoundNumToStop = 8;
};

} // namespace ozz
