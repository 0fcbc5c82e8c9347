# How a program of numdemo is defined, on every platform.
#
#   numdemo_add_program(NAME TITLE "German title" SUMMARY "German sentence"
#                       SOURCES main.cpp ... LIBS family_lib ... [DEFINITIONS NAME=VALUE ...]
#                       [MAN_TEMPLATE template])
#
# defines one of the demonstrators listed in NUMDEMO_PROGRAMS (the top CMakeLists.txt). Natively
# that is the executable in bin/, its install rule, its man pages (doc/man/NAME.1.scd in German,
# doc/man/en/NAME.1.scd in English, or with MAN_TEMPLATE the template filled with the program's
# parts, see numdemo_add_man_page) and its desktop entry (packaging/numdemo-NAME.desktop); in
# the web edition (emscripten) the two links the page loads: programs/NAME.js + .wasm for the
# site and programs-inline/NAME.js for the single file. TITLE and SUMMARY are what the start
# page and its links call the program.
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

# "*exp_series*(1), *simpson_sums*(1), ..." for the SEE ALSO of NAME's man pages: every program of
# NUMDEMO_PROGRAMS in its order, then real6_eval, but NAME itself.
function(numdemo_see_also name out)
  set(pages "")
  foreach(page IN LISTS NUMDEMO_PROGRAMS ITEMS real6_eval)
    if(NOT page STREQUAL name)
      list(APPEND pages "*${page}*(1)")
    endif()
  endforeach()
  list(JOIN pages ", " text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The scdoc source of NAME's man page in one language, written into the build folder (OUT): the
# page of its own (SOURCE), or a TEMPLATE filled with NAME's PARTS, a file of "@@ part" blocks
# (lines before the first are comments), each taken where the template says @part@. @name@ is
# the program's name, @see_also@ the other pages. Written at configure time; CMake runs again
# when a template or a part changes.
function(numdemo_write_man_source name)
  cmake_parse_arguments(PARSE_ARGV 1 page "" "SOURCE;TEMPLATE;PARTS;OUT" "")
  if(page_TEMPLATE)
    foreach(file ${page_TEMPLATE} ${page_PARTS})
      if(NOT EXISTS ${file})
        message(FATAL_ERROR "${name}'s man page is made from ${page_TEMPLATE} with its parts "
                            "${page_PARTS}: ${file} is missing")
      endif()
    endforeach()
    file(READ ${page_TEMPLATE} text)
    file(READ ${page_PARTS} parts)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_TEMPLATE} ${page_PARTS})
    # Each part runs from the line after its "@@ part" line to the line before the next one.
    string(FIND "\n${parts}" "\n@@ " at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${page_PARTS} has no @@ part")
    endif()
    string(SUBSTRING "\n${parts}" ${at} -1 rest)
    set(given "")
    while(NOT rest STREQUAL "")
      # rest is "\n@@ part\nbody...": the name, then the rest from the newline that ends it.
      string(SUBSTRING "${rest}" 4 -1 rest)
      string(FIND "${rest}" "\n" line_end)
      if(line_end EQUAL -1)
        set(part "${rest}")
        set(rest "\n")
      else()
        string(SUBSTRING "${rest}" 0 ${line_end} part)
        string(SUBSTRING "${rest}" ${line_end} -1 rest)
      endif()
      string(FIND "${rest}" "\n@@ " next)
      if(next EQUAL -1)
        string(SUBSTRING "${rest}" 1 -1 body)
        string(REGEX REPLACE "\n$" "" body "${body}")
        set(rest "")
      elseif(next EQUAL 0)
        set(body "")
      else()
        math(EXPR length "${next} - 1")
        string(SUBSTRING "${rest}" 1 ${length} body)
        string(SUBSTRING "${rest}" ${next} -1 rest)
      endif()
      set(${part} "${body}")
      list(APPEND given ${part})
    endwhile()
    # Every @part@ of the template must be given.
    string(REGEX MATCHALL "@[a-z_0-9]+@" wanted "${text}")
    foreach(placeholder IN LISTS wanted)
      string(REPLACE "@" "" wanted_part "${placeholder}")
      if(NOT wanted_part IN_LIST given AND NOT wanted_part MATCHES "^(name|see_also)$")
        message(FATAL_ERROR "${page_PARTS} has no part @@ ${wanted_part}, which "
                            "${page_TEMPLATE} takes")
      endif()
    endforeach()
  else()
    if(NOT EXISTS ${page_SOURCE})
      message(FATAL_ERROR "${name} has no man page: ${page_SOURCE} is missing")
    endif()
    file(READ ${page_SOURCE} text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_SOURCE})
  endif()
  numdemo_see_also(${name} see_also)
  string(CONFIGURE "${text}" text @ONLY)
  # Written only when it changes, so that an unchanged page is not built again.
  set(written "")
  if(EXISTS ${page_OUT})
    file(READ ${page_OUT} written)
  endif()
  if(NOT written STREQUAL text)
    file(WRITE ${page_OUT} "${text}")
  endif()
endfunction()

# The man pages of NAME: the German one into share/man/de/man1, the English one into
# share/man/man1, so that man answers in the reader's language (and lintian reads English pages
# as English). A page is doc/man/NAME.1.scd (German) and doc/man/en/NAME.1.scd (English), or,
# with TEMPLATE, doc/man/TEMPLATE.1.scd.in filled with doc/man/parts/NAME.scd (and the same
# under doc/man/en/); see numdemo_write_man_source. Each is turned into roff by scdoc, which
# dates it by SOURCE_DATE_EPOCH where that is set, tidied by cmake/tidy_man_page.awk (no
# hyphenation, no empty paragraphs, no overlong lines) and compressed as Debian installs it
# (gzip -9n: no name, no time stamp), into doc/man/de/ and doc/man/ of the build folder. Built
# only where scdoc is installed; the programs do not need it.
function(numdemo_add_man_page name)
  cmake_parse_arguments(PARSE_ARGV 1 page "" "TEMPLATE" "")
  foreach(language de en)
    if(language STREQUAL "de")
      set(pages ${NUMDEMO_MAN_DIR})
      set(folder doc/man/de)
      set(destination ${CMAKE_INSTALL_MANDIR}/de/man1)
    else()
      set(pages ${NUMDEMO_MAN_DIR}/en)
      set(folder doc/man)
      set(destination ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
    set(source ${CMAKE_BINARY_DIR}/doc/man-source/${language}/${name}.1.scd)
    if(page_TEMPLATE)
      numdemo_write_man_source(${name} TEMPLATE ${pages}/${page_TEMPLATE}.1.scd.in
                               PARTS ${pages}/parts/${name}.scd OUT ${source})
    else()
      numdemo_write_man_source(${name} SOURCE ${pages}/${name}.1.scd OUT ${source})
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
  cmake_parse_arguments(PARSE_ARGV 1 program "" "TITLE;SUMMARY;MAN_TEMPLATE"
                        "SOURCES;LIBS;DEFINITIONS")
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
    numdemo_add_web_program(${name} SOURCES ${program_SOURCES} LIBS ${program_LIBS}
                            DEFINITIONS ${program_DEFINITIONS})
    return()
  endif()

  add_executable(${name} ${program_SOURCES})
  target_link_libraries(${name} PRIVATE ${program_LIBS})
  target_compile_definitions(${name} PRIVATE ${program_DEFINITIONS})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  numdemo_add_man_page(${name} TEMPLATE ${program_MAN_TEMPLATE})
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
# that a shell script can read the names with sed; and generated/program-count, their count as
# an English word.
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
  # How many there are, as the package's English description says it (debian/rules).
  list(LENGTH NUMDEMO_PROGRAMS count)
  set(words Zero One Two Three Four Five Six Seven Eight Nine Ten Eleven Twelve)
  set(word ${count})
  if(count LESS 13)
    list(GET words ${count} word)
  endif()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/program-count CONTENT "${word}\n" @ONLY)
endfunction()
