# SPDX-License-Identifier: MIT
# Fails when a file of the layer includes an engine header outside ALLOWED (the
# layer's own folder and the folders of the layers below it). Called by
# sumlet_layer() with LAYER, ALLOWED, SOURCE_ROOT, FILES and STAMP.

cmake_minimum_required(VERSION 3.25)

# The public headers belong to the top layer, but for the logger, which every
# layer may use.
set(public_layer_of_logging base)
set(public_layer calc)

foreach(file IN LISTS FILES)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    if(header STREQUAL "sumlet/logging.h")
      set(folder ${public_layer_of_logging})
    elseif(header MATCHES "^sumlet/")
      set(folder ${public_layer})
    elseif(EXISTS ${SOURCE_ROOT}/${header})
      get_filename_component(folder ${header} DIRECTORY)
    else()
      continue()  # generated files and headers beside the file
    endif()
    if(NOT folder IN_LIST ALLOWED)
      file(RELATIVE_PATH shown ${SOURCE_ROOT} ${file})
      message(FATAL_ERROR "${shown} includes \"${header}\", from a layer above or beside the ${LAYER} layer; "
                          "the order of the layers is in docs/architecture.md")
    endif()
  endforeach()
endforeach()
file(TOUCH ${STAMP})
