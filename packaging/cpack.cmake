# The Debian package numdemo_<version>_<arch>.deb (scripts/package): the five demonstrators and
# real6_eval, stripped, with their man pages and the demonstrators' desktop entries (each starts
# its program in a terminal), as numdemo_add_program installs them; the licence in Debian's
# copyright format and the README. The dependencies come from the binaries themselves
# (dpkg-shlibdeps).

set(numdemo_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME})
set(numdemo_packaging_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# copyright: the header of Debian's machine-readable format, then the licence text of LICENSE
# (from "Permission is hereby granted" on; title and copyright line are in the header), each
# line indented by one blank and an empty line written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE numdemo_license)
string(FIND "${numdemo_license}" "Permission is hereby granted" numdemo_license_start)
if(numdemo_license_start LESS 0)
  message(FATAL_ERROR "LICENSE does not hold the MIT licence text")
endif()
string(SUBSTRING "${numdemo_license}" ${numdemo_license_start} -1 numdemo_license)
string(REGEX REPLACE "\n+$" "" numdemo_license "${numdemo_license}")
string(REGEX REPLACE "\n\n" "\n.\n" numdemo_license "${numdemo_license}")
string(REPLACE "\n" "\n " numdemo_license " ${numdemo_license}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${numdemo_packaging_dir}/copyright @ONLY)
install(FILES ${numdemo_packaging_dir}/copyright DESTINATION ${numdemo_doc_dir})

# The changelog of this native package and the README, compressed as Debian keeps documents.
# The changelog's newest entry must be the project's version: a new version needs its entry.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog numdemo_changelog_top LIMIT_COUNT 1)
if(NOT numdemo_changelog_top MATCHES "^${PROJECT_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${numdemo_changelog_top}', "
                      "not with an entry for version ${PROJECT_VERSION}")
endif()
find_program(GZIP_EXECUTABLE gzip)
if(GZIP_EXECUTABLE)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${numdemo_packaging_dir}/changelog COPYONLY)
  set(numdemo_compressed_docs ${numdemo_packaging_dir}/changelog.gz
                              ${numdemo_packaging_dir}/README.md.gz)
  add_custom_command(
    OUTPUT ${numdemo_compressed_docs}
    COMMAND ${GZIP_EXECUTABLE} -9n -c ${numdemo_packaging_dir}/changelog
            > ${numdemo_packaging_dir}/changelog.gz
    COMMAND ${GZIP_EXECUTABLE} -9n -c ${PROJECT_SOURCE_DIR}/README.md
            > ${numdemo_packaging_dir}/README.md.gz
    DEPENDS ${numdemo_packaging_dir}/changelog ${PROJECT_SOURCE_DIR}/README.md
    COMMENT "Compressing the package's documents")
  add_custom_target(package_documents ALL DEPENDS ${numdemo_compressed_docs})
  install(FILES ${numdemo_compressed_docs} DESTINATION ${numdemo_doc_dir})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "numdemo developers <numdemo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom demonstrators of rounding in numerical mathematics")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # numdemo_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The extended description; CPack puts the summary above it as the synopsis.
set(CPACK_PACKAGE_DESCRIPTION
    "Five German demonstrators for the classroom on an 80 x 25 text screen in the
terminal, computing in a six-byte software real with 40 significant bits
whose rounding is fixed to the bit:
 - exp_series: e^x by its Taylor series, summed directly (unstable) and
   after halving x (stable), beside the exact value and the relative error;
 - trapezoid_sums, simpson_sums, maclaurin_sums, rectangle_sums: the
   composite quadrature sums of 4*sqrt(1-x^2) and e^x+1 on [0;1], whose
   integrals are pi and e, for a chosen number of subintervals.
The tool real6_eval evaluates the number type's operations line by line.")

include(CPack)
