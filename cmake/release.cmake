# SPDX-License-Identifier: MIT
# The release this tree builds: its version is project(VERSION), its date the one the AppStream
# metadata gives that version. The manual pages and the Debian changelog carry that date rather than the
# build's, so building the same release twice gives the same files.
set(metainfo ${PROJECT_SOURCE_DIR}/data/app.sumlet.Sumlet.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${metainfo})
file(STRINGS ${metainfo} releases REGEX "<release ")
unset(SUMLET_RELEASE_DATE)
foreach(release IN LISTS releases)
  if(release MATCHES "version=\"([^\"]*)\"" AND CMAKE_MATCH_1 STREQUAL PROJECT_VERSION
     AND release MATCHES "date=\"([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\"")
    set(SUMLET_RELEASE_DATE ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT SUMLET_RELEASE_DATE)
  message(FATAL_ERROR "${metainfo} has no <release version=\"${PROJECT_VERSION}\" date=\"YYYY-MM-DD\"/>: "
                      "add the release that project(VERSION) names")
endif()

# Seconds since 1970 (for SOURCE_DATE_EPOCH) and the changelog's RFC 5322 form, in the C locale.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -d ${SUMLET_RELEASE_DATE} +%s
                OUTPUT_VARIABLE SUMLET_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d ${SUMLET_RELEASE_DATE}
                OUTPUT_VARIABLE SUMLET_RELEASE_RFC5322 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
