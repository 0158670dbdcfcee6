# Our own code always builds with every warning on. Whether a warning fails the build is the preset's
# choice (CMAKE_COMPILE_WARNING_AS_ERROR): dev and asan, so CI, say yes; release and a plain
# `cmake -B build` say no, so a newer compiler's new warning never stops a user's build.
# Libraries' headers come in through imported targets, hence as system headers whose warnings are not ours.
function(vorn17_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# vorn17_library(NAME DIR [LINKS targets...]): a static library of every .cpp directly in DIR.
function(vorn17_library name dir)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    vorn17_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
  vorn17_folder(${dir} ${name})
endfunction()

# vorn17_test(NAME DIR [LINKS targets...]): one GoogleTest program of every .cpp in tests/DIR.
function(vorn17_test name dir)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  vorn17_warnings(${name})
  # Listed when the tests run, so a test program that finds its cases in files (driver scripts)
  # sees a new file without a rebuild.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES)
endfunction()

# vorn17_bench(NAME SOURCE [LINKS targets...]): one Google Benchmark program.
function(vorn17_bench name source)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    return()
  endif()
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark_main)
  vorn17_warnings(${name})
endfunction()

# vorn17_folder(DIR TARGET): records that TARGET builds the sources of DIR, for the layer test, which
# holds every #include of our own code to what the target links.
function(vorn17_folder dir target)
  set_property(GLOBAL APPEND PROPERTY VORN17_FOLDERS "${dir}=${target}")
endfunction()

# vorn17_write_folder_links(FILE): writes one line per recorded folder, "folder target link...". Call it
# once every target is declared (deferred to the end of the top directory), so the links are complete.
function(vorn17_write_folder_links file)
  get_property(folders GLOBAL PROPERTY VORN17_FOLDERS)
  set(content "")
  foreach(entry IN LISTS folders)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 dir)
    list(GET pair 1 target)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    if(NOT links)
      set(links "")
    endif()
    list(JOIN links " " links)
    string(STRIP "${dir} ${target} ${links}" line)
    string(APPEND content "${line}\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${content}")
endfunction()
