# cmake -DOUT=<folder of wordveil.js> -DSITE=<site folder> -DSHELL=<index.html> -P MakeSite.cmake
# Copies the loader, the wasm and the data package into SITE under names that
# carry their content's hash (so they can be cached for long), and writes
# index.html, which names them.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
set(map "")
foreach(name wordveil.wasm wordveil.data wordveil.js)
  file(SHA256 ${OUT}/${name} hash)
  string(SUBSTRING ${hash} 0 12 hash)
  string(REGEX REPLACE "^wordveil\\." "wordveil.${hash}." hashed ${name})
  file(COPY_FILE ${OUT}/${name} ${SITE}/${hashed})
  string(APPEND map "\"${name}\": \"${hashed}\", ")
  if(name STREQUAL "wordveil.js")
    set(WORDVEIL_JS ${hashed})
  endif()
endforeach()
string(REGEX REPLACE ", $" "" map "${map}")
set(WORDVEIL_FILES "{${map}}")
configure_file(${SHELL} ${SITE}/index.html @ONLY)
