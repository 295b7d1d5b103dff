# The browser build's toolchain settings. WORDVEIL_WEB_DEPS is the prefix that
# scripts/setup-web fills with the libraries built from Debian's sources.
set(WORDVEIL_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "the browser build's libraries")
if(NOT EXISTS "${WORDVEIL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no libraries in ${WORDVEIL_WEB_DEPS}: run scripts/setup-web first (make web does)")
endif()

# Exceptions are part of the game's error handling (CryptoError, JSON).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The header-only JSON library, as Debian ships it (linked into the prefix).
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${WORDVEIL_WEB_DEPS}/json/include")
