# Adds the target <name>, which packs a folder of content into bundles and a catalog whenever one of its files changes.
#
#   CONTENT  the folder to pack; `orvalis-pack content --help` describes it
#   OUTPUT   the folder that receives the result, which the host hands to assets::SetContentFolder
#   ADD      any number of PATH=FILE: packs a file that the build makes, such as $<TARGET_FILE:module>, as if it lay at
#            PATH in the folder
function(orvalis_pack_content name)
  cmake_parse_arguments(PARSE_ARGV 1 pack "" "CONTENT;OUTPUT" "ADD")
  if(NOT pack_CONTENT OR NOT pack_OUTPUT OR pack_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "Usage: orvalis_pack_content(<name> CONTENT <folder> OUTPUT <folder> [ADD <path>=<file>...])")
  endif()
  cmake_path(ABSOLUTE_PATH pack_CONTENT BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  cmake_path(ABSOLUTE_PATH pack_OUTPUT BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")

  orvalis_pack_inputs(${name} "${pack_CONTENT}" "${pack_ADD}")

  # Orvalis::orvalis-pack is the tree's program or the package's imported one. DEPENDS takes the file, which both have,
  # so that a new program packs anew.
  add_custom_command(
    OUTPUT "${pack_OUTPUT}/catalog.json"
    COMMAND Orvalis::orvalis-pack content "${pack_CONTENT}" "${pack_OUTPUT}" ${options}
    DEPENDS "$<TARGET_FILE:Orvalis::orvalis-pack>" "${listing}" ${files}
    COMMENT "Packing ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${pack_OUTPUT}/catalog.json")
endfunction()

# Sets, for the target <name>, `listing` to a file that changes whenever a file is added to or removed from <content>,
# `files` to what the packing depends on, and `options` to the packer's "--add" options for <additions>.
function(orvalis_pack_inputs name content additions)
  # A file that is removed makes nothing newer, except this list.
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${content}/*")
  set(listing "${CMAKE_CURRENT_BINARY_DIR}/${name}.files")
  file(CONFIGURE OUTPUT "${listing}" CONTENT "@files@" @ONLY)

  list(TRANSFORM additions PREPEND "--add;" OUTPUT_VARIABLE options)
  foreach(addition IN LISTS additions)
    string(REGEX MATCH "=(.*)" ignored "${addition}")
    list(APPEND files "${CMAKE_MATCH_1}")
  endforeach()
  set(listing "${listing}" PARENT_SCOPE)
  set(files "${files}" PARENT_SCOPE)
  set(options "${options}" PARENT_SCOPE)
endfunction()
