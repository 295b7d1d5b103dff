# Shared helpers for the folder libraries.
set(WORDVEIL_WARNINGS -Wall -Wextra)

# wordveil_folder_library(NAME DIR DEPS...) builds every .cpp below DIR
# (recursively) into a static library NAME. With no sources it becomes an
# interface library so dependants still link.
function(wordveil_folder_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX ".*/main\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_compile_options(${name} PRIVATE ${WORDVEIL_WARNINGS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
