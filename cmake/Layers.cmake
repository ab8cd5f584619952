# voltchain_sources(<var> <dir>... [EXCLUDE <path>...])
# The .cpp files under the dirs, minus the excluded folders and files and
# those of the other platform (VOLTCHAIN_PLATFORM_EXCLUDE).
function(voltchain_sources var)
  cmake_parse_arguments(S "" "" "EXCLUDE" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS S_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(path IN LISTS S_EXCLUDE VOLTCHAIN_PLATFORM_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${path}(/|$)")
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# voltchain_layer(<target> DIRS <dir>... [EXCLUDE <dir>...] LINKS <lib>...)
# Collects the .cpp files under DIRS (minus EXCLUDE) into one static library.
# Globbing keeps parallel work on separate folders from fighting over this file.
function(voltchain_layer name)
  cmake_parse_arguments(L "" "" "DIRS;EXCLUDE;LINKS" ${ARGN})
  voltchain_sources(sources ${L_DIRS} EXCLUDE ${L_EXCLUDE})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_LINKS} voltchain_sanitizers PRIVATE voltchain_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_LINKS})
  endif()
endfunction()

# voltchain_test_suite(<target> DIR <dir> LINKS <lib>... [GL_TESTS <gtest filter>])
# GL_TESTS names the tests that open a GL context: they run without the
# leak check at exit, whose thread-stopping tracer at times crashes on the
# threads Mesa's software renderer is still winding down (a crash of the
# checker, not a leak report).
function(voltchain_test_suite name)
  cmake_parse_arguments(T "" "DIR;GL_TESTS" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LINKS} GTest::gtest_main GTest::gmock voltchain_warnings voltchain_sanitizers)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VOLTCHAIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VOLTCHAIN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(T_GL_TESTS)
    gtest_discover_tests(${name} TEST_FILTER "-${T_GL_TESTS}" DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
    gtest_discover_tests(${name} TEST_FILTER "${T_GL_TESTS}" DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()
