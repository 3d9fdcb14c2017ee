/*
 * Makes the desktop host the platform's host, without a directory, so its files go to the
 * platform's writable path.
 */
#include "bridge/HostServices.h"
#include "bridge/desktop/DesktopHostServices.h"

namespace ozz {

std::unique_ptr<HostServices> createPlatformHost() {
  return std::make_unique<DesktopHostServices>();
}

} // namespace ozz
