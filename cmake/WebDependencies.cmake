# The browser build's libraries, made by scripts/web-deps from Debian's
# source packages into one prefix (VOLTCHAIN_WEB_DEPS), under the names the
# desktop build finds them by, so the layers link the same targets.
set(VOLTCHAIN_WEB_DEPS "" CACHE PATH "The prefix scripts/web-deps printed")
if(NOT EXISTS "${VOLTCHAIN_WEB_DEPS}/.complete")
  message(FATAL_ERROR "VOLTCHAIN_WEB_DEPS must name the prefix that scripts/web-deps builds (got \"${VOLTCHAIN_WEB_DEPS}\")")
endif()
set(web_include "${VOLTCHAIN_WEB_DEPS}/include")
set(web_lib "${VOLTCHAIN_WEB_DEPS}/lib")

# Debian's emscripten 3.1.6 has libc++ 13: the few C++20 pieces it lacks.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web/compat)
add_compile_options("SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/web/compat/libcxx13.h"
  -Wno-deprecated-experimental-coroutine)

# C++ exceptions are caught (content errors, a shader that fails), so every
# object is built with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(voltchain_web_target name)
  cmake_parse_arguments(W "" "" "INCLUDE;LIBS;DEFINES;LINK_OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${web_include} ${W_INCLUDE})
  foreach(lib IN LISTS W_LIBS)
    target_link_libraries(${name} INTERFACE "${web_lib}/lib${lib}.a")
  endforeach()
  if(W_DEFINES)
    target_compile_definitions(${name} INTERFACE ${W_DEFINES})
  endif()
  if(W_LINK_OPTIONS)
    target_link_options(${name} INTERFACE ${W_LINK_OPTIONS})
  endif()
endfunction()

voltchain_web_target(PkgConfig::BULLET INCLUDE ${web_include}/bullet LIBS BulletDynamics BulletCollision LinearMath)
voltchain_web_target(PkgConfig::STB INCLUDE ${web_include}/stb LIBS stb)
voltchain_web_target(SDL2::SDL2 INCLUDE ${web_include}/SDL2 LIBS SDL2)
# OpenGL ES 3.0 is WebGL 2.
voltchain_web_target(OpenGL::OpenGL LINK_OPTIONS -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
voltchain_web_target(OpenGL::EGL)
voltchain_web_target(glm::glm)
voltchain_web_target(fmt::fmt DEFINES FMT_HEADER_ONLY)
voltchain_web_target(nlohmann_json::nlohmann_json)
voltchain_web_target(CLI11::CLI11)
voltchain_web_target(SQLite::SQLite3 LIBS sqlite3)
voltchain_web_target(ZLIB::ZLIB LIBS z)
# No HTTP client in the browser (engine/http/web): only curl's declarations.
voltchain_web_target(CURL::libcurl)
if(VOLTCHAIN_BUILD_BENCH)
  voltchain_web_target(benchmark::benchmark_main LIBS benchmark_main benchmark)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/WebPage.cmake)
