#include "assets/AuditFixture.h"

#include "2d/Director.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/ScreenMetrics.h"
#include "platform/FileUtils.h"

#include <filesystem>
#include <optional>

namespace ozz {

void AuditFixture::SetUp() {
  if (!OZZARD_AUDIT_ASSETS_BUILT) {
    GTEST_SKIP() << "the asset root is not built here (configured with OZZARD_BUILD_ASSETS=OFF); "
                    "configure with -DOZZARD_BUILD_ASSETS=ON to audit the assets";
  }
  ASSERT_TRUE(std::filesystem::is_directory(builtRoot()))
      << "the asset build is on but " << builtRoot() << " is missing: build ozzard_assets";
  eng::ScreenMetrics::reset();
  // Loading every level logs as levels come and go; only what a test itself does
  // counts in its log.
  eng::Log::setSink([](const std::string&) {});
  catalogue();
  // Pictures are read into textures of a headless drawing device; a small surface
  // keeps drawing cheap while the design area stays the game's.
  if (!eng::Director::getInstance()->hasDevice()) {
    eng::Director::getInstance()->initHeadless(320, 192);
  }
  eng::FileUtils::getInstance()->setAssetRoot(builtRoot());
  eng::Log::setSink([this](const std::string& line) { _log.push_back(line); });
}

void AuditFixture::TearDown() {
  eng::AutoreleasePool::getInstance()->clear();
  eng::FileUtils::getInstance()->setAssetRoot(builtRoot());
  eng::Log::setSink({});
}

const AssetCatalogue& AuditFixture::catalogue() {
  static std::optional<AssetCatalogue> collected;
  if (!collected) {
    eng::FileUtils::getInstance()->setAssetRoot(builtRoot());
    collected = AssetCatalogue::collect(OZZARD_AUDIT_SOURCE_DIR);
  }
  return *collected;
}

} // namespace ozz
