# Minifies an emscripten loader in place: cmake -DLOADER=file.js -DOPTIMIZER=acorn-optimizer.js
# -DNODE=node -P minify_loader.cmake. A build that keeps DWARF leaves the loader unminified; this
# runs the passes that emscripten's optimised link ends with (dead code, until none is left,
# then whitespace).
execute_process(
  COMMAND ${NODE} ${OPTIMIZER} ${LOADER} AJSDCE minifyWhitespace
  OUTPUT_FILE ${LOADER}.min
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${LOADER}.min)
  message(FATAL_ERROR "minifying ${LOADER} failed")
endif()
file(RENAME ${LOADER}.min ${LOADER})
