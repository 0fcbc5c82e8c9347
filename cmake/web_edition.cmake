# The web edition (emcmake, the emscripten toolchain): how a program is linked for the page.
# numdemo_add_program calls numdemo_add_web_program, which links each program twice:
#
#   programs/<program>.js + .wasm   for the site: the loader and the module beside it
#   programs-inline/<program>.js    for the offline single file: the module inlined as base64
#   debug/<program>.debug.wasm      the DWARF, kept apart from what is shipped (debug/inline/
#                                   holds the same for the single file's link)
#
# Each loader defines one factory, create_<program>({ host }), that starts the program at
# once. Exceptions are JavaScript-based (-fexceptions): the run-time error is thrown across the
# suspensions of ASYNCIFY, which lets the program wait for a key on the page's one thread.

set(NUMDEMO_WEB_PLATFORM_DIR ${PROJECT_SOURCE_DIR}/numdemo/platform/web)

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
    "-sEXPORTED_FUNCTIONS=['_main','_numdemo_press_break']")

add_custom_target(web_programs ALL)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/debug/inline)

# Keeping DWARF (for the places of run-time errors) leaves emscripten's loader unminified; the
# page's esbuild (web/package.json, installed by scripts/web) minifies it after the link.
find_program(NUMDEMO_ESBUILD esbuild PATHS ${PROJECT_SOURCE_DIR}/web/node_modules/.bin
             NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT NUMDEMO_ESBUILD)
  message(FATAL_ERROR "esbuild is missing from web/node_modules: scripts/npm-ci web installs it")
endif()

# One link of a program for the page: TARGET is linked from SOURCES (compiled with DEFINITIONS)
# and LIBS into OUTPUT_DIR as EXPORT.js (+ .wasm unless INLINE), with its DWARF in DEBUG_FILE.
function(numdemo_link_web_module target)
  cmake_parse_arguments(PARSE_ARGV 1 link "INLINE" "EXPORT;OUTPUT_DIR;DEBUG_FILE"
                        "SOURCES;LIBS;DEFINITIONS")
  add_executable(${target} ${link_SOURCES})
  target_link_libraries(${target} PRIVATE ${link_LIBS})
  target_compile_definitions(${target} PRIVATE ${link_DEFINITIONS})
  get_filename_component(debug_name ${link_DEBUG_FILE} NAME)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${link_EXPORT}
                                             RUNTIME_OUTPUT_DIRECTORY ${link_OUTPUT_DIR}
                                             LINK_DEPENDS ${NUMDEMO_WEB_PLATFORM_DIR}/host_imports.js)
  # The module names its debug file without a path, so that both variants ship the same bytes.
  target_link_options(${target} PRIVATE ${numdemo_web_link_options}
                      -sEXPORT_NAME=create_${link_EXPORT}
                      -gseparate-dwarf=${link_DEBUG_FILE} -sSEPARATE_DWARF_URL=${debug_name})
  if(link_INLINE)
    target_link_options(${target} PRIVATE -sSINGLE_FILE=1)
  endif()
endfunction()

function(numdemo_add_web_program name)
  cmake_parse_arguments(PARSE_ARGV 1 program "" "" "SOURCES;LIBS;DEFINITIONS")
  # Both variants link the same objects, so their code is the same: one debug file gives the
  # places of both.
  numdemo_link_web_module(${name}_site EXPORT ${name} SOURCES ${program_SOURCES}
                          DEFINITIONS ${program_DEFINITIONS}
                          LIBS ${program_LIBS} OUTPUT_DIR ${CMAKE_BINARY_DIR}/programs
                          DEBUG_FILE ${CMAKE_BINARY_DIR}/debug/${name}.debug.wasm)
  numdemo_link_web_module(${name}_inline INLINE EXPORT ${name} SOURCES ${program_SOURCES}
                          DEFINITIONS ${program_DEFINITIONS}
                          LIBS ${program_LIBS} OUTPUT_DIR ${CMAKE_BINARY_DIR}/programs-inline
                          DEBUG_FILE ${CMAKE_BINARY_DIR}/debug/inline/${name}.debug.wasm)
  foreach(target ${name}_site ${name}_inline)
    add_custom_command(
      TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DESBUILD=${NUMDEMO_ESBUILD} -DLOADER=$<TARGET_FILE:${target}>
              -P ${PROJECT_SOURCE_DIR}/cmake/minify_loader.cmake
      VERBATIM)
    add_dependencies(web_programs ${target})
  endforeach()
endfunction()

# The version the site's pages show beside their build date (web/tools/build-site.mjs).
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/version.json
     CONTENT "{\"version\": \"${PROJECT_VERSION}\"}\n" @ONLY)
