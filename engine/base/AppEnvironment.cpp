/*
 * Keeps one process-wide identity and builds environment variable names from its prefix, so a
 * lookup made before setIdentity uses the neutral prefix.
 */
#include "base/AppEnvironment.h"

#include <cstdlib>

namespace eng {

namespace {
// Constant-initialised, so a program may give its identity from a static
// initialiser of its own.
constexpr AppIdentity NeutralIdentity{"Engine application", "ENG_", "eng-app"};
AppIdentity identity = NeutralIdentity;
bool given = false;
} // namespace

void AppEnvironment::setIdentity(const AppIdentity& newIdentity) {
  // Copies pointers, not text, so the three strings must outlive every later use.
  identity = newIdentity;
  given = true;
}

const AppIdentity& AppEnvironment::getIdentity() {
  return identity;
}

bool AppEnvironment::isIdentityGiven() {
  return given;
}

std::string AppEnvironment::variableName(const char* suffix) {
  return std::string(identity.envPrefix) + suffix;
}

std::string AppEnvironment::variable(const char* suffix) {
  const char* value = std::getenv(variableName(suffix).c_str());
  return value == nullptr ? std::string() : std::string(value);
}

// Tells a variable set to empty text from an unset one; variable() returns an empty string for
// both.
bool AppEnvironment::hasVariable(const char* suffix) {
  return std::getenv(variableName(suffix).c_str()) != nullptr;
}

} // namespace eng
