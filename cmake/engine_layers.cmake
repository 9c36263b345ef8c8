# SPDX-License-Identifier: MIT
# The engine is built as layers, bottom to top (docs/architecture.md, "Layers"):
# each folder of src/ is a static library that links only the layers below it,
# and before it compiles, the build checks that none of its files includes a
# header from a layer above or beside it. An upward include fails the build.

set(SUMLET_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_layer_includes.cmake)

# sumlet_layer(<name> FOLDER <folder of src/> [BELOW <layers>...] SOURCES <files>...)
# BELOW names the layers this one stands on directly; it may include their
# headers and those of every layer under them.
function(sumlet_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "BELOW;SOURCES")
  set(allowed ${arg_FOLDER})
  foreach(below IN LISTS arg_BELOW)
    get_property(below_allowed GLOBAL PROPERTY SUMLET_LAYER_${below}_FOLDERS)
    if(NOT below_allowed)
      message(FATAL_ERROR "layer ${name}: the layer ${below} must be declared before it")
    endif()
    list(APPEND allowed ${below_allowed})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY SUMLET_LAYER_${name}_FOLDERS ${allowed})

  add_library(sumlet_${name} STATIC ${arg_SOURCES})
  target_link_libraries(sumlet_${name} PUBLIC sumlet_layer_common)
  foreach(below IN LISTS arg_BELOW)
    target_link_libraries(sumlet_${name} PUBLIC sumlet_${below})
  endforeach()

  file(GLOB layer_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${arg_FOLDER}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/${arg_FOLDER}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layers/${name}.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DLAYER=${name}" "-DALLOWED=${allowed}" "-DSOURCE_ROOT=${CMAKE_CURRENT_SOURCE_DIR}"
            "-DFILES=${layer_files}" "-DSTAMP=${stamp}" -P ${SUMLET_LAYER_CHECK}
    DEPENDS ${layer_files} ${SUMLET_LAYER_CHECK}
    COMMENT "Checking the includes of the ${name} layer"
    VERBATIM)
  add_custom_target(sumlet_${name}_includes DEPENDS ${stamp})
  add_dependencies(sumlet_${name} sumlet_${name}_includes)
endfunction()
