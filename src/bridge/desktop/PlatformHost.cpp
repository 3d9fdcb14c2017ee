#include "bridge/HostServices.h"
#include "bridge/desktop/DesktopHostServices.h"
#include "platform/FileUtils.h"

namespace ozz {

std::unique_ptr<HostServices> createPlatformHost() {
  return std::make_unique<DesktopHostServices>(eng::FileUtils::getInstance()->getWritablePath());
}

} // namespace ozz
