# Fails when a public engine header brings in an SDL header, itself or through the
# engine headers it includes: a game using the engine then gets SDL's names without
# asking for them. Private headers (a module's detail/ folder, the platform back-ends
# under platform/<name>/) may include SDL, as long as no public header includes them.
#   cmake -DENGINE_DIR=<engine folder> -P CheckPublicHeaders.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ENGINE_DIR)
  message(FATAL_ERROR "CheckPublicHeaders: pass -DENGINE_DIR=<engine folder>")
endif()
get_filename_component(ENGINE_DIR "${ENGINE_DIR}" ABSOLUTE)

file(GLOB_RECURSE all_headers RELATIVE "${ENGINE_DIR}" "${ENGINE_DIR}/*.h")
list(FILTER all_headers EXCLUDE REGEX "^(tests|gallery)/")
set(public_headers ${all_headers})
list(FILTER public_headers EXCLUDE REGEX "(^|/)detail/|^platform/[^/]+/")

# Per header: the engine headers it includes and whether it includes SDL itself.
foreach(header IN LISTS all_headers)
  file(STRINGS "${ENGINE_DIR}/${header}" lines REGEX "^[ \t]*#[ \t]*include")
  set(includes_${header} "")
  set(sdl_${header} "")
  foreach(line IN LISTS lines)
    if(line MATCHES "<(SDL[^>]*)>")
      set(sdl_${header} "${CMAKE_MATCH_1}")
    elseif(line MATCHES "\"([^\"]+)\"" AND EXISTS "${ENGINE_DIR}/${CMAKE_MATCH_1}")
      list(APPEND includes_${header} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()

set(failures 0)
foreach(header IN LISTS public_headers)
  # Walks the includes breadth first, keeping for each header the path it came by.
  set(queue "${header}")
  set(seen "${header}")
  set(path_${header} "${header}")
  while(queue)
    list(POP_FRONT queue current)
    if(sdl_${current})
      message(SEND_ERROR
        "CheckPublicHeaders: ${header} includes <${sdl_${current}}> via ${path_${current}}")
      math(EXPR failures "${failures} + 1")
      break()
    endif()
    foreach(next IN LISTS includes_${current})
      if(NOT next IN_LIST seen)
        list(APPEND seen "${next}")
        list(APPEND queue "${next}")
        set(path_${next} "${path_${current}} -> ${next}")
      endif()
    endforeach()
  endwhile()
endforeach()

list(LENGTH public_headers count)
if(failures)
  message(FATAL_ERROR "CheckPublicHeaders: ${failures} public header(s) bring in SDL")
endif()
message(STATUS "CheckPublicHeaders: ${count} public headers, none brings in SDL")
