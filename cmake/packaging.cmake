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

# Placeholder until the project has a public maintainer address.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Sumlet maintainers <maintainers@sumlet.invalid>")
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

include(CPack)
