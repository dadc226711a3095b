# Adds the target <name>, which checks and enciphers a configuration whenever it or its secrets change.
#
#   JSON    the configuration in the clear; `orvalis-pack config --help` describes it
#   OUTPUT  the file to package, whose name says which configuration it is
#   KEY     its key and, for the files that have one, its initialisation vector; the host's build settings must hold
#   IV      the same
function(orvalis_pack_config name)
  cmake_parse_arguments(PARSE_ARGV 1 pack "" "JSON;OUTPUT;KEY;IV" "")
  if(NOT pack_JSON OR NOT pack_OUTPUT OR NOT DEFINED pack_KEY OR pack_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "Usage: orvalis_pack_config(<name> JSON <file> OUTPUT <file> KEY <key> [IV <vector>])")
  endif()
  cmake_path(ABSOLUTE_PATH pack_JSON BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  cmake_path(ABSOLUTE_PATH pack_OUTPUT BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")

  set(secrets "${CMAKE_CURRENT_BINARY_DIR}/${name}.key")
  file(CONFIGURE OUTPUT "${secrets}" CONTENT "@pack_KEY@\n@pack_IV@\n" @ONLY)

  # Orvalis::orvalis-pack is the tree's program or the package's imported one. DEPENDS takes the file, which both have,
  # so that a new program packs anew.
  add_custom_command(
    OUTPUT "${pack_OUTPUT}"
    COMMAND Orvalis::orvalis-pack config "${pack_JSON}" "${secrets}" "${pack_OUTPUT}"
    DEPENDS "$<TARGET_FILE:Orvalis::orvalis-pack>" "${pack_JSON}" "${secrets}"
    COMMENT "Enciphering ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${pack_OUTPUT}")
endfunction()
