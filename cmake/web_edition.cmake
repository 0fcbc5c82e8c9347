# The web edition (emcmake, the emscripten toolchain): the five programs as WebAssembly for the
# page, each linked twice, and the tables module the page draws the screen and reads keys with.
#
#   programs/<program>.js + .wasm   for the site: the loader and the module beside it
#   programs-inline/<program>.js    for the offline single file: the module inlined as base64
#   debug/<program>.debug.wasm      the DWARF, kept apart from what is shipped (debug/inline/
#                                   holds the same for the single file's link)
#   generated/tables.js             glyphs and key codes from the library's own C++ tables
#
# Each loader defines one factory, create_<program>({ host }), that starts the program at
# once. Exceptions are JavaScript-based (-fexceptions): the run-time error is thrown across the
# suspensions of ASYNCIFY, which lets the program wait for a key on the page's one thread.

set(numdemo_web_programs exp_series trapezoid_sums simpson_sums maclaurin_sums rectangle_sums)
set(numdemo_web_sources ${PROJECT_SOURCE_DIR}/numdemo/src/web)

# The binaryen passes of an optimised link, but for merge-blocks, which drops the line rows of
# calls that ASYNCIFY has wrapped: with it the place of a call in a function that waits for keys
# resolves to the statement before. Linking at -O1 runs none of binaryen's own, so that these,
# after ASYNCIFY, are all there is (the objects are compiled with the build type's -O2).
set(numdemo_binaryen_passes
    post-emscripten remove-unused-module-elements dce remove-unused-names remove-unused-brs
    optimize-instructions pick-load-signs precompute-propagate code-pushing
    simplify-locals-nostructure vacuum reorder-locals remove-unused-brs simplify-locals vacuum
    reorder-locals vacuum code-folding remove-unused-brs remove-unused-names optimize-instructions
    precompute rse vacuum simplify-globals remove-unused-module-elements zero-filled-memory)
list(JOIN numdemo_binaryen_passes "," numdemo_binaryen_passes)

# What every program of the web edition is linked with.
set(numdemo_web_link_options
    -O1
    -sASSERTIONS=0
    -sBINARYEN_EXTRA_PASSES=${numdemo_binaryen_passes}
    -fexceptions
    -sASYNCIFY=1
    "-sASYNCIFY_IMPORTS=['numdemo_host_wait_key','numdemo_host_end']"
    -sMODULARIZE=1
    -sENVIRONMENT=web
    -sFILESYSTEM=0
    -sEXIT_RUNTIME=0
    -sINITIAL_MEMORY=2MB
    -sMALLOC=emmalloc
    -sTOTAL_STACK=512KB
    -sASYNCIFY_STACK_SIZE=16384
    "-sEXPORTED_FUNCTIONS=['_main','_numdemo_press_break']"
    --js-library=${numdemo_web_sources}/host_imports.js)

add_custom_target(web_programs ALL)

# Keeping DWARF (for the places of run-time errors) leaves emscripten's loader unminified; the
# same passes that an optimised link runs are applied after the link instead.
find_program(NUMDEMO_NODE NAMES node nodejs REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(numdemo_js_optimizer ${EMSCRIPTEN_ROOT_PATH}/tools/acorn-optimizer.js)

foreach(program IN LISTS numdemo_web_programs)
  if(NOT TARGET ${program})
    continue()
  endif()
  get_target_property(program_dir ${program} SOURCE_DIR)
  get_target_property(program_sources ${program} SOURCES)
  get_target_property(program_libraries ${program} LINK_LIBRARIES)
  list(TRANSFORM program_sources PREPEND ${program_dir}/)

  # Both variants link the same objects, so their code is the same: one debug file gives the
  # places of both.
  foreach(variant IN ITEMS site inline)
    set(target ${program}_${variant})
    add_executable(${target} ${program_sources})
    target_link_libraries(${target} PRIVATE ${program_libraries})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${program}
                                               LINK_DEPENDS ${numdemo_web_sources}/host_imports.js)
    target_link_options(${target} PRIVATE ${numdemo_web_link_options}
                        -sEXPORT_NAME=create_${program})
    add_custom_command(
      TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DNODE=${NUMDEMO_NODE} -DOPTIMIZER=${numdemo_js_optimizer}
              -DLOADER=$<TARGET_FILE:${target}> -P ${PROJECT_SOURCE_DIR}/cmake/minify_loader.cmake
      VERBATIM)
    add_dependencies(web_programs ${target})
  endforeach()
  set_target_properties(${program}_site PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                   ${CMAKE_BINARY_DIR}/programs)
  set_target_properties(${program}_inline PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                     ${CMAKE_BINARY_DIR}/programs-inline)
  # The module names its debug file without a path, so that both variants ship the same bytes.
  target_link_options(${program}_site PRIVATE
                      -gseparate-dwarf=${CMAKE_BINARY_DIR}/debug/${program}.debug.wasm
                      -sSEPARATE_DWARF_URL=${program}.debug.wasm)
  target_link_options(${program}_inline PRIVATE -sSINGLE_FILE=1
                      -gseparate-dwarf=${CMAKE_BINARY_DIR}/debug/inline/${program}.debug.wasm
                      -sSEPARATE_DWARF_URL=${program}.debug.wasm)
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/debug/inline)

# A probe for the checks of tests/web_platform/: it stops with the run-time error of the key
# pressed, so that the places of all of them can be resolved. Laid out as the programs are,
# under tests/, for scripts/web-place.
add_executable(place_probe ${PROJECT_SOURCE_DIR}/tests/web_platform/probe/place_probe.cpp)
target_link_libraries(place_probe PRIVATE numdemo)
target_link_options(place_probe PRIVATE ${numdemo_web_link_options} -sEXPORT_NAME=create_place_probe
                    -gseparate-dwarf=${CMAKE_BINARY_DIR}/tests/debug/place_probe.debug.wasm
                    -sSEPARATE_DWARF_URL=place_probe.debug.wasm)
set_target_properties(place_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/programs)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tests/debug)

# The executables the subdirectories define are plain emscripten links for a terminal that the
# page does not have; the variants above replace the programs, and the rest stays out.
get_property(numdemo_subdirectories DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
foreach(directory IN LISTS numdemo_subdirectories)
  get_property(directory_targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS directory_targets)
    get_target_property(target_type ${target} TYPE)
    if(target_type STREQUAL "EXECUTABLE")
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
endforeach()

# The tables module, written by a small host program from the same C++ tables that the terminal
# platform uses, so that the page and the terminal agree on every glyph and key.
find_program(NUMDEMO_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(table_writer ${CMAKE_BINARY_DIR}/host/write_tables_module)
set(table_writer_sources
    ${numdemo_web_sources}/tables/write_tables_module.cpp
    ${numdemo_web_sources}/tables/tables_module.cpp
    ${PROJECT_SOURCE_DIR}/numdemo/src/terminal/code_page_437.cpp)
add_custom_command(
  OUTPUT ${table_writer}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${NUMDEMO_HOST_CXX} -std=c++20 -O1 -I${PROJECT_SOURCE_DIR}/numdemo/include
          -I${numdemo_web_sources}/tables ${table_writer_sources} -o ${table_writer}
  DEPENDS ${table_writer_sources} ${numdemo_web_sources}/tables/tables_module.hpp
          ${PROJECT_SOURCE_DIR}/numdemo/include/numdemo/pc_keys.hpp
          ${PROJECT_SOURCE_DIR}/numdemo/include/numdemo/terminal/code_page_437.hpp
  COMMENT "Building the host program that writes the tables module"
  VERBATIM)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/generated/tables.js
  COMMAND ${table_writer} ${CMAKE_BINARY_DIR}/generated/tables.js
  DEPENDS ${table_writer}
  COMMENT "Writing generated/tables.js"
  VERBATIM)
add_custom_target(web_tables ALL DEPENDS ${CMAKE_BINARY_DIR}/generated/tables.js)
