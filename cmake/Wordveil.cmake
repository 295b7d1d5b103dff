# Shared helpers for the folder libraries.
set(WORDVEIL_WARNINGS -Wall -Wextra)

# wordveil_library(NAME DIRS <dir>... DEPS <dep>... [EXCLUDE <regex>...]) builds
# every .cpp below the folders (recursively, main.cpp and paths matching an
# EXCLUDE regex excepted) into a static library NAME.
# With no sources it becomes an interface library so dependants still link.
function(wordveil_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(srcs)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX ".*/main\\.cpp$")
  foreach(regex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${regex}")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_compile_options(${name} PRIVATE ${WORDVEIL_WARNINGS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
