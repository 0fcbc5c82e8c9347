# Minifies an emscripten loader in place with esbuild (the page's own, from web/package.json):
#   cmake -DLOADER=file.js -DESBUILD=esbuild -P minify_loader.cmake
# A link that keeps DWARF, as the web edition's does for the places of run-time errors, leaves
# emscripten's loader unminified; esbuild's documented command line minifies it after the link
# (syntax, whitespace, local names), so that nothing depends on emscripten's internal tools.
execute_process(
  COMMAND ${ESBUILD} ${LOADER} --minify --target=es2020 --legal-comments=none --log-level=warning
          --outfile=${LOADER}.min
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${LOADER}.min)
  message(FATAL_ERROR "minifying ${LOADER} failed")
endif()
file(RENAME ${LOADER}.min ${LOADER})
