# The browser build's libraries: built by scripts/web-deps.sh from Debian's source packages
# into one prefix (SIPHON_WEB_DEPS), and offered under the same target names the desktop
# build gets from find_package and pkg-config, so the rest of the CMake files stay as they are.
set(SIPHON_WEB_DEPS "" CACHE PATH "Prefix of the libraries scripts/web-deps.sh built")
if(NOT SIPHON_WEB_DEPS OR NOT EXISTS "${SIPHON_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "The browser build needs SIPHON_WEB_DEPS: run scripts/build-web.sh")
endif()
set(_web "${SIPHON_WEB_DEPS}")

function(siphon_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDES)
    target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  endif()
  if(ARG_LIBS)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
  if(ARG_DEFINES)
    target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
  endif()
endfunction()

siphon_web_target(SDL2::SDL2 INCLUDES ${_web}/include ${_web}/include/SDL2 LIBS ${_web}/lib/libSDL2.a)
siphon_web_target(SQLite::SQLite3 INCLUDES ${_web}/include LIBS ${_web}/lib/libsqlite3.a)
siphon_web_target(nlohmann_json::nlohmann_json INCLUDES ${_web}/include)
siphon_web_target(fmt::fmt INCLUDES ${_web}/include LIBS ${_web}/lib/libfmt.a)
siphon_web_target(glm::glm INCLUDES ${_web}/include)
siphon_web_target(CLI11::CLI11 INCLUDES ${_web}/include)
siphon_web_target(Threads::Threads)
siphon_web_target(PkgConfig::BULLET INCLUDES ${_web}/include/bullet
  LIBS ${_web}/lib/libBulletDynamics.a ${_web}/lib/libBulletCollision.a ${_web}/lib/libLinearMath.a)
# WebGL 2 comes with emscripten; there is nothing to load.
siphon_web_target(PkgConfig::EPOXY)
siphon_web_target(PkgConfig::IMGUI INCLUDES ${_web}/include/imgui LIBS ${_web}/lib/libimgui.a)
siphon_web_target(PkgConfig::STB INCLUDES ${_web}/include/stb LIBS ${_web}/lib/libstb.a)
if(SIPHON_BUILD_TESTS)
  siphon_web_target(GTest::gtest INCLUDES ${_web}/include LIBS ${_web}/lib/libgtest.a)
  siphon_web_target(GTest::gtest_main LIBS ${_web}/lib/libgtest_main.a GTest::gtest)
  siphon_web_target(GTest::gmock INCLUDES ${_web}/include LIBS ${_web}/lib/libgmock.a GTest::gtest)
endif()

# Every translation unit: C++ exceptions on (emscripten turns them off by default), and
# libc++ 13 keeps coroutines under std::experimental, which clang warns about.
add_compile_options(-fexceptions $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)
