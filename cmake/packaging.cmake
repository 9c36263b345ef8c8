# SPDX-License-Identifier: MIT
# The Debian package, built by `cpack -G DEB` (scripts/package). Included from the top-level
# CMakeLists.txt after every install rule, so the package holds exactly what `cmake --install` puts down.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sumlet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Sumlet developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Notepad calculator")
# CPack indents each line into the control file's extended description and turns the empty one
# into a paragraph break; the lines are wrapped by hand because dpkg shows them as they are.
set(CPACK_PACKAGE_DESCRIPTION [[
Sumlet is a fast, exact notepad calculator for the desktop. Type free
text, one calculation per line, and each line's result appears beside
it: arithmetic on exact decimal numbers, unit and currency conversions,
percentages, number representations and running totals.

The package also holds sumlet-cli, which evaluates the same documents
in terminals and scripts.]])

# The program lands in /usr/bin and the desktop files where the desktop looks for them.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# Whoever builds a package for others to install names themselves here, in Debian's "Name <address>" form:
#   cmake -DSUMLET_PACKAGE_MAINTAINER="Ada Lovelace <ada@example.org>" ...
# The default is a placeholder; the .invalid domain (RFC 2606) makes sure no mail is ever sent to it.
set(SUMLET_PACKAGE_MAINTAINER "Sumlet maintainers <maintainers@sumlet.invalid>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")
if(NOT SUMLET_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "SUMLET_PACKAGE_MAINTAINER must read \"Name <address>\", not '${SUMLET_PACKAGE_MAINTAINER}'")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SUMLET_PACKAGE_MAINTAINER})
# The package's own revision of the upstream version (sumlet_0.4.0-1_amd64.deb): a version with a revision
# is what Debian's tools expect of a package with a changelog.Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(deb_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is worked out by dpkg-shlibdeps (dpkg-dev; CPack finds the binaries with `file`), so it matches
# the libraries this build actually linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The exchange rates come over HTTPS, which needs the system's certificate authorities.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ca-certificates)
# sumlet_<version>_<arch>.deb, the name Debian's tools expect.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Control files owned by root with Debian's modes, so lintian and dpkg see a conventional package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# /usr/share/doc/sumlet: the copyright file in Debian's machine-readable format and the changelog.
include(GNUInstallDirs)
set(debian_dir ${PROJECT_BINARY_DIR}/debian)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright_line REGEX "^Copyright ")
string(REGEX REPLACE "^Copyright (\\([cC]\\) )?" "" copyright_holder "${copyright_line}")
# The licence's text below its copyright line, indented one space with "." for empty lines, as the
# format wants it.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "${copyright_line}" at)
string(LENGTH "${copyright_line}" length)
math(EXPR at "${at} + ${length}")
string(SUBSTRING "${licence}" ${at} -1 licence)
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence " ${licence}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${debian_dir}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${debian_dir}/changelog.Debian @ONLY)
add_custom_command(
  OUTPUT ${debian_dir}/changelog.Debian.gz
  COMMAND gzip -9nkf ${debian_dir}/changelog.Debian
  DEPENDS ${debian_dir}/changelog.Debian
  COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS ${debian_dir}/changelog.Debian.gz)
install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME sumlet)

include(CPack)

# lintian on the package of this very build, as scripts/package checks a release: packaging and checking
# take seconds where a second, Release build would take minutes. Only a build that can ship is packaged.
if(SUMLET_BUILD_TESTS AND TARGET sumlet AND NOT SUMLET_SANITIZE AND NOT SUMLET_FUZZ)
  find_program(LINTIAN lintian)
  if(LINTIAN)
    add_test(NAME debian_package COMMAND ${PROJECT_SOURCE_DIR}/scripts/package --from ${PROJECT_BINARY_DIR})
  endif()
endif()
