# Sets `out` to the sources and headers below `folder`.
function(orvalis_sources out folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Makes the folder orvalis/<name> one target and adds it to the shared library.
#
#   USES     the rooms whose headers it may include; any other include fails the build, and so does an include of
#            another room's internal/ folder
#   API      the headers that a game or a host includes, as files or globs below the room; they and every header of
#            the library that they include are installed
#   PUBLIC   third-party libraries that its headers expose
#   PRIVATE  third-party libraries that stay in its sources
#
# A room can use only rooms that were declared before it, so the graph has no cycle.
function(orvalis_room name)
  cmake_parse_arguments(PARSE_ARGV 1 room "" "" "USES;API;PUBLIC;PRIVATE")
  set(folder "${CMAKE_CURRENT_SOURCE_DIR}/${name}")
  orvalis_sources(files "${folder}")

  set(checker "${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}.includes")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DROOM=${folder}" "-DUSES=${room_USES}" -P "${checker}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${files} "${checker}"
    COMMENT "Checking the includes of orvalis/${name}"
    VERBATIM)

  add_library(orvalis_${name} OBJECT ${files} "${stamp}")
  target_include_directories(orvalis_${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(orvalis_${name} PRIVATE -fno-semantic-interposition)
  # The library exports what its installed headers mark with ORVALIS_API, unless the build exports everything.
  target_compile_definitions(orvalis_${name} PRIVATE ORVALIS_BUILDING_LIBRARY)
  if(NOT ORVALIS_EXPORT_ALL)
    set_target_properties(orvalis_${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  # A section for each function and variable, so that the link can drop what nothing reaches.
  target_compile_options(orvalis_${name} PRIVATE -ffunction-sections -fdata-sections)
  target_link_libraries(orvalis_${name} PUBLIC ${room_PUBLIC} PRIVATE ${room_PRIVATE})
  foreach(used IN LISTS room_USES)
    if(NOT TARGET orvalis_${used})
      message(FATAL_ERROR "orvalis/${name} cannot use orvalis/${used}, which does not stand below it")
    endif()
    target_link_libraries(orvalis_${name} PUBLIC orvalis_${used})
  endforeach()

  foreach(entry IN LISTS room_API)
    file(GLOB api CONFIGURE_DEPENDS "${folder}/${entry}")
    list(FILTER api INCLUDE REGEX "\\.h$")
    if(NOT api)
      message(FATAL_ERROR "The API of orvalis/${name} names ${entry}, which is no header of the room")
    endif()
    foreach(header IN LISTS api)
      if(header MATCHES "/internal/")
        message(FATAL_ERROR "The API of orvalis/${name} names ${header}, which is inside the room")
      endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY ORVALIS_API ${api})
  endforeach()

  set_property(GLOBAL APPEND PROPERTY ORVALIS_ROOMS ${name})
  target_link_libraries(orvalis PRIVATE orvalis_${name} PUBLIC ${room_PUBLIC})
endfunction()

# Checks, as TARGET builds, the includes of the files below FOLDERS, which stand outside the library (games and hosts):
# of the library they may include only rooms that exist, and no room's internal/ folder.
function(orvalis_check_includes target)
  cmake_parse_arguments(PARSE_ARGV 1 check "" "" "FOLDERS")
  get_property(rooms GLOBAL PROPERTY ORVALIS_ROOMS)
  set(checker "${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake")
  foreach(folder IN LISTS check_FOLDERS)
    cmake_path(ABSOLUTE_PATH folder NORMALIZE)
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE shown)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
    string(MAKE_C_IDENTIFIER "${shown}" stamp)
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${stamp}.includes")
    add_custom_command(
      OUTPUT "${stamp}"
      COMMAND "${CMAKE_COMMAND}" "-DFOLDER=${folder}" "-DROOMS=${rooms}" "-DNAME=${shown}" -P "${checker}"
      COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
      DEPENDS ${files} "${checker}"
      COMMENT "Checking the includes of ${shown}"
      VERBATIM)
    target_sources(${target} PRIVATE "${stamp}")
  endforeach()
endfunction()
