#pragma once

namespace eng {

// Who the running program is, given once at start-up before any file is touched:
// the name it shows, the prefix of the environment variables it answers to
// (prefix + "WRITABLE_DIR", "ASSET_ROOT", "UPDATE_GOLDEN") and the folder its
// player's files live in under the user's data folder.
struct AppIdentity {
  const char* name = "";
  const char* envPrefix = "";
  const char* writableFolder = "";
};

} // namespace eng
