/*
 * Keeps the host in a function-local static that current() fills on first use and install() swaps.
 * Installing null makes the next current() build the platform's host again.
 */
#include "bridge/HostServices.h"

#include <utility>

namespace ozz {

namespace {
std::unique_ptr<HostServices>& currentHost() {
  static std::unique_ptr<HostServices> host;
  return host;
}
} // namespace

HostServices& HostServices::current() {
  std::unique_ptr<HostServices>& host = currentHost();
  if (!host) {
    host = createPlatformHost();
  }
  return *host;
}

std::unique_ptr<HostServices> HostServices::install(std::unique_ptr<HostServices> host) {
  return std::exchange(currentHost(), std::move(host));
}

} // namespace ozz
