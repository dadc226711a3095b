# The library's headers that the package installs: those of the rooms' APIs, and every header of the library that they
# include, followed to the end. The list is found anew at each install from the headers as they stand. What a room
# keeps in an internal/ folder is never installed: a face that includes it fails, naming the include.
#
#   orvalis_installed_headers(OUT SOURCE API...)  sets OUT to the headers, as paths below SOURCE ("orvalis/...")
#
# Run as a script, it writes the list to OUTPUT, one header a line, for the tests that check what a game includes:
#
#   cmake -DSOURCE=<project> -DAPI=<list file> -DOUTPUT=<file> -P installed_headers.cmake
cmake_minimum_required(VERSION 3.25)

function(orvalis_installed_headers out source)
  set(found)
  set(todo)
  foreach(header IN LISTS ARGN)
    cmake_path(RELATIVE_PATH header BASE_DIRECTORY "${source}")
    list(APPEND todo "${header}")
  endforeach()
  while(todo)
    list(POP_FRONT todo header)
    if(header IN_LIST found)
      continue()
    endif()
    list(APPEND found "${header}")
    file(STRINGS "${source}/${header}" includes ENCODING UTF-8 REGEX "^[ \t]*#[ \t]*include[ \t]*\"orvalis/")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" include "${include}")
      if(NOT EXISTS "${source}/${include}")
        message(FATAL_ERROR "${header}, which is installed, includes ${include}, which does not exist")
      endif()
      if(include MATCHES "/internal/")
        message(FATAL_ERROR "${header}, which is installed, includes ${include}, which is inside its room: a type that "
                            "a game names or an installed header hands out belongs in the room's face, out of internal/")
      endif()
      list(APPEND todo "${include}")
    endforeach()
  endwhile()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Installs them below DESTINATION, the package's include folder, which a relative path names below the install prefix.
function(orvalis_install_headers source destination)
  cmake_path(ABSOLUTE_PATH destination BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
  orvalis_installed_headers(headers "${source}" ${ARGN})
  foreach(header IN LISTS headers)
    cmake_path(GET header PARENT_PATH folder)
    file(INSTALL "${source}/${header}" DESTINATION "${destination}/${folder}")
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  file(STRINGS "${API}" api)
  orvalis_installed_headers(headers "${SOURCE}" ${api})
  list(JOIN headers "\n" text)
  file(WRITE "${OUTPUT}" "${text}\n")
endif()
