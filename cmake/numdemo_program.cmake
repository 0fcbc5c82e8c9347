# How a program of numdemo is defined, on every platform.
#
#   numdemo_add_program(NAME TITLE "German title" SUMMARY "German sentence"
#                       SOURCES main.cpp ... LIBS family_lib ...)
#
# defines one of the demonstrators listed in NUMDEMO_PROGRAMS (the top CMakeLists.txt). Natively
# that is the executable in bin/, its install rule, its man pages (doc/man/NAME.1.scd in German,
# doc/man/en/NAME.1.scd in English) and its desktop entry (packaging/numdemo-NAME.desktop); in the web edition (emscripten) the two links
# the page loads: programs/NAME.js + .wasm for the site and programs-inline/NAME.js for the single
# file. TITLE and SUMMARY are what the start page and its links call the program.
#
#   numdemo_add_tool(NAME SOURCES ... LIBS ... [MAN_PAGE])
#
# defines a native helper program (real6_eval, keycodes): the executable, and with MAN_PAGE also
# its install rule and man pages.
#
# A source, man page or desktop entry that does not exist is a configure error, as is a program
# that is listed but not defined, or defined but not listed.

set(NUMDEMO_MAN_DIR ${PROJECT_SOURCE_DIR}/doc/man)
set(NUMDEMO_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/packaging)
# The desktop entries start each demonstrator through the launcher (packaging/numdemo-launch),
# which keeps the terminal window open after the end; their Exec names it where it installs.
set(NUMDEMO_LAUNCHER ${CMAKE_INSTALL_FULL_LIBEXECDIR}/numdemo/numdemo-launch)
if(NOT EMSCRIPTEN)
  install(PROGRAMS ${NUMDEMO_DESKTOP_DIR}/numdemo-launch
          DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/numdemo)
endif()

set(NUMDEMO_TIDY_MAN_PAGE ${CMAKE_CURRENT_LIST_DIR}/tidy_man_page.awk)
find_program(SCDOC_EXECUTABLE scdoc)
find_program(GZIP_EXECUTABLE gzip)
find_program(AWK_EXECUTABLE awk)
if(NOT EMSCRIPTEN AND (NOT SCDOC_EXECUTABLE OR NOT GZIP_EXECUTABLE OR NOT AWK_EXECUTABLE))
  message(STATUS "scdoc, gzip or awk not found: the man pages are not built")
endif()
if(NOT EMSCRIPTEN)
  add_custom_target(man_pages ALL)
endif()

# The man pages of NAME: the German one from doc/man/NAME.1.scd into share/man/de/man1, the
# English one from doc/man/en/NAME.1.scd into share/man/man1, so that man answers in the
# reader's language (and lintian reads English pages as English). Each is turned into roff by
# scdoc, which dates it by SOURCE_DATE_EPOCH where that is set, tidied by
# cmake/tidy_man_page.awk (no hyphenation, no empty paragraphs, no overlong lines) and
# compressed as Debian installs it (gzip -9n: no name, no time stamp), into doc/man/de/ and
# doc/man/ of the build folder. Built only where scdoc is installed; the programs do not need it.
function(numdemo_add_man_page name)
  foreach(language de en)
    if(language STREQUAL "de")
      set(source ${NUMDEMO_MAN_DIR}/${name}.1.scd)
      set(folder doc/man/de)
      set(destination ${CMAKE_INSTALL_MANDIR}/de/man1)
    else()
      set(source ${NUMDEMO_MAN_DIR}/en/${name}.1.scd)
      set(folder doc/man)
      set(destination ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "${name} has no man page in ${language}: ${source} is missing")
    endif()
    if(NOT SCDOC_EXECUTABLE OR NOT GZIP_EXECUTABLE OR NOT AWK_EXECUTABLE)
      continue()
    endif()
    set(roff ${CMAKE_BINARY_DIR}/${folder}/${name}.1)
    add_custom_command(
      OUTPUT ${roff}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${folder}
      # scdoc's own roff first, so that its errors stop the build.
      COMMAND sh -c "\"$0\" < \"$1\" > \"$4.scdoc\" && LC_ALL=C \"$2\" -f \"$3\" \"$4.scdoc\" > \"$4\" && \"$5\" -9n -c \"$4\" > \"$4.gz\""
              ${SCDOC_EXECUTABLE} ${source} ${AWK_EXECUTABLE} ${NUMDEMO_TIDY_MAN_PAGE} ${roff}
              ${GZIP_EXECUTABLE}
      DEPENDS ${source} ${NUMDEMO_TIDY_MAN_PAGE}
      COMMENT "Man page ${name}.1 (${language})"
      VERBATIM)
    add_custom_target(${name}_man_page_${language} DEPENDS ${roff}.gz)
    add_dependencies(man_pages ${name}_man_page_${language})
    install(FILES ${roff}.gz DESTINATION ${destination})
  endforeach()
endfunction()

function(numdemo_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 program "" "TITLE;SUMMARY" "SOURCES;LIBS")
  if(NOT name IN_LIST NUMDEMO_PROGRAMS)
    message(FATAL_ERROR "numdemo_add_program(${name}): ${name} is not in NUMDEMO_PROGRAMS")
  endif()
  if(NOT program_TITLE OR NOT program_SUMMARY OR NOT program_SOURCES)
    message(FATAL_ERROR "numdemo_add_program(${name}) needs TITLE, SUMMARY and SOURCES")
  endif()
  get_property(defined GLOBAL PROPERTY NUMDEMO_DEFINED_PROGRAMS)
  if(name IN_LIST defined)
    message(FATAL_ERROR "numdemo_add_program(${name}): defined twice")
  endif()
  set_property(GLOBAL APPEND PROPERTY NUMDEMO_DEFINED_PROGRAMS ${name})
  set_property(GLOBAL PROPERTY NUMDEMO_PROGRAM_TITLE_${name} "${program_TITLE}")
  set_property(GLOBAL PROPERTY NUMDEMO_PROGRAM_SUMMARY_${name} "${program_SUMMARY}")

  if(EMSCRIPTEN)
    numdemo_add_web_program(${name} SOURCES ${program_SOURCES} LIBS ${program_LIBS})
    return()
  endif()

  add_executable(${name} ${program_SOURCES})
  target_link_libraries(${name} PRIVATE ${program_LIBS})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  numdemo_add_man_page(${name})
  set(desktop_entry ${NUMDEMO_DESKTOP_DIR}/numdemo-${name}.desktop)
  if(NOT EXISTS ${desktop_entry})
    message(FATAL_ERROR "${name} has no desktop entry: ${desktop_entry} is missing")
  endif()
  configure_file(${desktop_entry} ${CMAKE_BINARY_DIR}/applications/numdemo-${name}.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/applications/numdemo-${name}.desktop
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
endfunction()

function(numdemo_add_tool name)
  cmake_parse_arguments(PARSE_ARGV 1 tool "MAN_PAGE" "" "SOURCES;LIBS")
  add_executable(${name} ${tool_SOURCES})
  target_link_libraries(${name} PRIVATE ${tool_LIBS})
  if(tool_MAN_PAGE)
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    numdemo_add_man_page(${name})
  endif()
endfunction()

# After every folder is added: each listed program must be defined. Writes
# generated/programs.json, the list for everything outside CMake (the page and its bundler, the
# web tests, the scripts): one program an object, one object a line, in the list's order, so
# that a shell script can read the names with sed.
function(numdemo_write_program_list)
  get_property(defined GLOBAL PROPERTY NUMDEMO_DEFINED_PROGRAMS)
  set(json "[\n")
  set(separator "")
  foreach(name IN LISTS NUMDEMO_PROGRAMS)
    if(NOT name IN_LIST defined)
      message(FATAL_ERROR "${name} is in NUMDEMO_PROGRAMS, but no folder defines it with "
                          "numdemo_add_program")
    endif()
    get_property(title GLOBAL PROPERTY NUMDEMO_PROGRAM_TITLE_${name})
    get_property(summary GLOBAL PROPERTY NUMDEMO_PROGRAM_SUMMARY_${name})
    foreach(text title summary)
      string(REPLACE "\\" "\\\\" ${text} "${${text}}")
      string(REPLACE "\"" "\\\"" ${text} "${${text}}")
    endforeach()
    string(APPEND json
           "${separator}{\"name\": \"${name}\", \"title\": \"${title}\", \"summary\": \"${summary}\"}")
    set(separator ",\n")
  endforeach()
  string(APPEND json "\n]\n")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/programs.json CONTENT "${json}" @ONLY)
endfunction()
