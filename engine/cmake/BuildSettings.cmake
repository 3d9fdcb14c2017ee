# Settings every target of the project shares, the engine's own build included:
# the language, the sanitizers and the warnings of our own targets.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

option(OZZARD_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(OZZARD_BUILD_TESTS "Build the tests" ON)
# Warnings are always reported; the project's own checks (scripts/test, scripts/fuzz)
# make them fatal, so that a newer or older compiler's new warning never stops a
# plain build elsewhere.
option(OZZARD_WERROR "Treat compiler warnings as errors" OFF)

# Flags for our own targets only; third-party headers come in as system includes.
add_library(ozzard_warnings INTERFACE)
target_compile_options(ozzard_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Woverloaded-virtual)
if(OZZARD_WERROR)
  target_compile_options(ozzard_warnings INTERFACE -Werror)
endif()
# GCC 12 at -O3 reports overlapping copies inside libstdc++'s std::string assignment
# and concatenation that cannot happen (GCC bug 105329), at every string built from
# a literal; the warning stays on in the other configurations.
target_compile_options(ozzard_warnings INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<CONFIG:Release>>:-Wno-restrict>)

if(OZZARD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
