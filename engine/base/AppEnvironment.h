#pragma once

#include "base/AppIdentity.h"

#include <string>

namespace eng {

// The identity the program gave at start-up and the environment variables it
// names. Until one is given the engine answers as a neutral program of its own
// ("ENG_" variables, the "eng-app" folder), never as any particular game.
class AppEnvironment {
public:
  static void setIdentity(const AppIdentity& identity);
  static const AppIdentity& getIdentity();
  // False until setIdentity is called.
  static bool isIdentityGiven();
  // The full name of the variable with this suffix under the identity's prefix.
  static std::string variableName(const char* suffix);
  // Its value; empty when unset.
  static std::string variable(const char* suffix);
  static bool hasVariable(const char* suffix);
};

} // namespace eng
