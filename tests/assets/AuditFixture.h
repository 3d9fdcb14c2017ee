#pragma once

#include "assets/AssetCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ozz {

// Tests of the built asset root. The catalogue is collected once per process, with
// the engine pointed at the built root; every test leaves the engine pointed there.
class AuditFixture : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  static std::string builtRoot() { return OZZARD_AUDIT_ASSET_ROOT; }
  static const AssetCatalogue& catalogue();
  // Log lines written since SetUp.
  const std::vector<std::string>& log() const { return _log; }

private:
  std::vector<std::string> _log;
};

} // namespace ozz
