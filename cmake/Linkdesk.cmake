# Helpers shared by every subsystem folder.

set(LINKDESK_WARNINGS -Wall -Wextra -Werror -Wshadow -Wnon-virtual-dtor -Wformat-security -Wvla
  -Wconversion -Wsign-conversion -Wold-style-cast -Wformat=2 -Wmissing-declarations)

# linkdesk_add_library(<name> SOURCES ... [DEPS ...])
# Creates the static library linkdesk_<name> with alias linkdesk::<name>; the source root is its
# include root, so headers are included as "atengine/at_records.h".
function(linkdesk_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(linkdesk_${name} STATIC ${ARG_SOURCES})
  add_library(linkdesk::${name} ALIAS linkdesk_${name})
  target_include_directories(linkdesk_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(linkdesk_${name} PRIVATE ${LINKDESK_WARNINGS})
  # Fuzz targets reach our code through these libraries: instrument them for coverage and the
  # sanitizers, or a fault inside them would go unseen.
  if(LINKDESK_FUZZ)
    target_compile_options(linkdesk_${name} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  endif()
  target_link_libraries(linkdesk_${name} PUBLIC ${ARG_DEPS})
endfunction()

# linkdesk_add_test(<subsystem> SOURCES ... [DEPS ...] [OWN_MAIN])
# One GoogleTest binary per subsystem, <subsystem>_tests, registered with CTest test by test; its
# main is the shared one (platform/testing/main) unless the sources bring their own.
# Widget tests run offscreen; the data folder is a per-binary temporary folder.
function(linkdesk_add_test subsystem)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;DEPS" ${ARGN})
  set(target ${subsystem}_tests)
  if(NOT ARG_OWN_MAIN)
    list(APPEND ARG_DEPS linkdesk_test_main)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${LINKDESK_WARNINGS})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest Threads::Threads)
  target_compile_definitions(${target} PRIVATE
    LINKDESK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" LINKDESK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LINKDESK_RESOURCES=${CMAKE_SOURCE_DIR}/resources")
endfunction()

# Fuzz targets: tests/fuzz/<subsystem>/<name>_fuzz.cpp, linked against linkdesk_<subsystem>.
# Seeds, when present, live in tests/fuzz/<subsystem>/<name>_corpus/.
function(linkdesk_add_fuzzers)
  add_custom_target(linkdesk_fuzzers)
  file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*/*_fuzz.cpp)
  foreach(src IN LISTS fuzz_sources)
    get_filename_component(name ${src} NAME_WE)
    get_filename_component(dir ${src} DIRECTORY)
    get_filename_component(subsystem ${dir} NAME)
    add_executable(${name} ${src})
    target_compile_options(${name} PRIVATE ${LINKDESK_WARNINGS} -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE linkdesk_${subsystem})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(linkdesk_fuzzers ${name})
  endforeach()
endfunction()

# Benchmarks: bench/<subsystem>/<name>_bench.cpp, linked against linkdesk_<subsystem>.
function(linkdesk_add_benchmarks)
  find_package(benchmark REQUIRED)
  add_custom_target(linkdesk_benchmarks)
  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*/*_bench.cpp)
  foreach(src IN LISTS bench_sources)
    get_filename_component(name ${src} NAME_WE)
    get_filename_component(dir ${src} DIRECTORY)
    get_filename_component(subsystem ${dir} NAME)
    add_executable(${name} ${src})
    target_compile_options(${name} PRIVATE ${LINKDESK_WARNINGS})
    target_link_libraries(${name} PRIVATE linkdesk_${subsystem} benchmark::benchmark_main)
    target_compile_definitions(${name} PRIVATE LINKDESK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    add_dependencies(linkdesk_benchmarks ${name})
  endforeach()
endfunction()

# linkdesk_add_folder_library(<name> [DEPS ...]): every .cpp of the current folder (not of its
# subfolders) makes up linkdesk_<name>; a folder with no sources yet gives a header-only target.
function(linkdesk_add_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    linkdesk_add_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  else()
    add_library(linkdesk_${name} INTERFACE)
    add_library(linkdesk::${name} ALIAS linkdesk_${name})
    target_include_directories(linkdesk_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(linkdesk_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# linkdesk_add_folder_test(<subsystem> [DEPS ...]): every *_test.cpp of the current folder.
function(linkdesk_add_folder_test subsystem)
  cmake_parse_arguments(ARG "" "" "DEPS;EXTRA_SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(sources)
    linkdesk_add_test(${subsystem} SOURCES ${sources} ${ARG_EXTRA_SOURCES} DEPS ${ARG_DEPS})
  endif()
endfunction()
