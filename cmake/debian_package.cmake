# Checks for the Debian package (debian/, built by scripts/package with dpkg-buildpackage).
#
# The newest entry of debian/changelog must be for the project's version, with a Debian
# revision ("1.1.0-1"): a new version needs its entry, and dpkg-buildpackage dates the build
# (SOURCE_DATE_EPOCH) by it.
#
# NUMDEMO_PACKAGE_MULTIARCH, which debian/rules sets to the architecture the package is named for
# (DEB_HOST_MULTIARCH, e.g. aarch64-linux-gnu), must be the one the compiler builds for, as
# the compiler itself reports it. A compiler for another architecture (CXX pointing at a cross
# compiler in a native build, say) stops here, before a package of programs for one
# architecture could be labelled with another.

file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog numdemo_changelog_top LIMIT_COUNT 1)
string(REPLACE "." "\\." numdemo_version_pattern ${PROJECT_VERSION})
if(NOT numdemo_changelog_top MATCHES "^${PROJECT_NAME} \\(${numdemo_version_pattern}-[0-9]+\\) ")
  message(FATAL_ERROR "debian/changelog starts with '${numdemo_changelog_top}', "
                      "not with an entry for version ${PROJECT_VERSION}-N")
endif()

set(NUMDEMO_PACKAGE_MULTIARCH "" CACHE STRING
    "The Debian multiarch triplet the package is built for (set by debian/rules)")
if(NUMDEMO_PACKAGE_MULTIARCH)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-multiarch
                  OUTPUT_VARIABLE numdemo_compiler_multiarch
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE numdemo_multiarch_result)
  if(NOT numdemo_multiarch_result EQUAL 0 OR
     NOT numdemo_compiler_multiarch STREQUAL NUMDEMO_PACKAGE_MULTIARCH)
    message(FATAL_ERROR "The package is built for ${NUMDEMO_PACKAGE_MULTIARCH}, but the compiler "
                        "${CMAKE_CXX_COMPILER} builds for '${numdemo_compiler_multiarch}'")
  endif()
endif()
