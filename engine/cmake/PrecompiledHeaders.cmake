# A build that only has to compile (scripts/build-configurations) parses the standard
# library's headers once a target instead of once a source file. Only those go in:
# every file of ours is still compiled whole and shows its own warnings, and a file
# that forgets to include a standard header still fails the builds without it.
# Clang only: GCC 12 reports warnings from inside the standard library's inlined code
# when its headers come in through a precompiled header, which it keeps quiet when
# they are included as usual (their system-header mark is lost on the way).
option(OZZARD_PRECOMPILE_STD_HEADERS "Precompile the standard library headers (a faster build)" OFF)

set(OZZARD_PRECOMPILED_STD_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <fstream> <functional> <limits> <map> <memory> <numbers> <optional>
  <random> <set> <sstream> <string> <tuple> <unordered_map> <utility> <vector>)

# Every target of DIR and the folders below it with enough sources to pay for its
# precompiled header.
function(ozzard_precompile_std_headers dir)
  if(NOT OZZARD_PRECOMPILE_STD_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY)$" AND count GREATER 3)
      target_precompile_headers(${target} PRIVATE ${OZZARD_PRECOMPILED_STD_HEADERS})
      # The test binaries parse gtest's header in nearly every file.
      get_target_property(libraries ${target} LINK_LIBRARIES)
      if("GTest::gtest" IN_LIST libraries)
        target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
      endif()
    endif()
  endforeach()
  get_property(folders DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    ozzard_precompile_std_headers("${folder}")
  endforeach()
endfunction()
