# SPDX-License-Identifier: MIT
# cmake -DSCDOC=<scdoc> -DINPUT=<page.scd> -DOUTPUT=<page.N.gz> -DVERSION=<x.y.z> -DEPOCH=<seconds> -P scdoc_page.cmake
# A manual page from its scdoc source, compressed as Debian installs them (gzip -9n: no name or time
# inside, so the same source gives the same bytes). @PROJECT_VERSION@ in the source becomes VERSION, and
# the page is dated EPOCH.
set(PROJECT_VERSION ${VERSION})
file(READ ${INPUT} source)
string(CONFIGURE "${source}" source @ONLY)
string(REGEX REPLACE "\\.gz$" "" page ${OUTPUT})
file(WRITE ${page}.scd "${source}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH} ${SCDOC}
                INPUT_FILE ${page}.scd OUTPUT_FILE ${page} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
