# wordveil_browser_test(NAME SITE SERVER GAME [SCRIPT]): registers SCRIPT
# (tests/web/browser-test.mjs unless given; the web game in headless
# Chromium against the real server) with CTest.
# SITE is the built page folder, SERVER the wordveil-server binary, GAME the
# desktop game (whose headless driver tells where to tap). Exit 77 (no site,
# no browser, no playwright-core) counts as skipped.
find_program(WV_NODE node)
function(wordveil_browser_test name site server game)
  if(NOT WV_NODE)
    return()
  endif()
  set(script ${PROJECT_SOURCE_DIR}/tests/web/browser-test.mjs)
  if(ARGC GREATER 4)
    set(script ${ARGV4})
  endif()
  add_test(NAME ${name}
           COMMAND ${WV_NODE} ${script}
                   --site ${site} --server ${server} --game ${game})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 RUN_SERIAL TRUE)
endfunction()
