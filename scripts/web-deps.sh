#!/usr/bin/env bash
# Builds the browser build's libraries once, from Debian's source packages, into a cache
# folder: SDL2, Bullet, SQLite, Dear ImGui, fmt and GoogleTest as WebAssembly static
# libraries, with the header-only libraries copied beside them from Debian's -dev packages.
# Usage: scripts/web-deps.sh CACHE-DIR   (scripts/build-web.sh calls it). Each library has a
# stamp with its recipe number: a second run rebuilds only what changed, usually nothing.
set -euo pipefail
cache=${1:?cache folder}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
jobs=${SIPHON_JOBS:-$("$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/jobs.sh")}
src="$cache/src"
prefix="$cache/prefix"
mkdir -p "$src" "$prefix/include" "$prefix/lib" "$prefix/stamps"
source "$(dirname "$0")/web-env.sh" "$cache"

# Recipe numbers: bump one when its step below changes.
declare -A recipe=([sdl2]=2 [bullet]=1 [fmt]=1 [gtest]=1 [sqlite]=1 [imgui]=1 [headers]=2)
todo=()
for name in "${!recipe[@]}"; do
  if [ "$(cat "$prefix/stamps/$name" 2>/dev/null)" != "${recipe[$name]}" ]; then todo+=("$name"); fi
done
if [ ${#todo[@]} -eq 0 ]; then exit 0; fi
wanted() { [[ " ${todo[*]} " == *" $1 "* ]]; }
done_step() { echo "${recipe[$1]}" >"$prefix/stamps/$1"; }

echo "== web deps: sources"
# The archive's deb-src entries; apt-get source needs them and Debian images ship none.
srclist=/etc/apt/sources.list.d/siphon-deb-src.sources
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO tee "$srclist" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $SUDO apt-get update -qq
fi
rm -rf "$src" && mkdir -p "$src"
(cd "$src" && apt-get source -qq --download-only libsdl2 bullet sqlite3 imgui googletest fmtlib >/dev/null 2>&1 ||
  apt-get source -qq --download-only libsdl2 bullet sqlite3 imgui googletest fmtlib)
for tarball in "$src"/*.orig.tar.*; do
  case "$tarball" in *orig-www*) continue ;; esac
  tar -xf "$tarball" -C "$src"
done

cmake_web() { # source-dir build-dir cmake-options...
  local s=$1 b=$2
  shift 2
  emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$b" --parallel "$jobs" >/dev/null
  cmake --install "$b" >/dev/null
}

step_sdl2() {
  # SDL's own configuration header for emscripten stands in for its configure checks (which
  # take ten minutes on two cores, one compiler start each); the sources are the parts that
  # header switches on, as emscripten's own SDL port builds it.
  local s="$src"/SDL2-2.26.5 b="$src/build-sdl2" d f
  local parts=(. atomic audio audio/emscripten audio/dummy audio/disk cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual libm
    loadso/dlopen locale locale/emscripten main/dummy misc misc/emscripten power power/emscripten
    render render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer
    timer/unix video video/emscripten video/dummy video/yuv2rgb)
  rm -rf "$prefix/include/SDL2" "$prefix/lib/libSDL2.a"
  mkdir -p "$b" "$prefix/include/SDL2"
  for d in "${parts[@]}"; do
    for f in "$s/src/$d"/*.c; do [ -f "$f" ] && echo "${f#"$s"/}"; done
  done >"$b/sources.txt"
  (cd "$s" && xargs -P "$jobs" -I{} sh -c 'emcc -O2 -w -Iinclude -c "$1" -o "$2/$(echo "$1" | tr / _).o"' sh {} "$b" \
    <"$b/sources.txt")
  emar rcs "$prefix/lib/libSDL2.a" "$b"/*.o
  cp "$s"/include/*.h "$prefix/include/SDL2/"
}

step_bullet() {
  cmake_web "$src"/bullet3-3.24 "$src/build-bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF \
    -DCMAKE_CXX_FLAGS="-fexceptions"
}

step_fmt() {
  cmake_web "$src"/fmtlib-9.1.0+ds1 "$src/build-fmt" -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_INSTALL=ON \
    -DCMAKE_CXX_FLAGS="-fexceptions"
}

step_gtest() {
  cmake_web "$src"/googletest-release-1.12.1 "$src/build-gtest" -DBUILD_GMOCK=ON \
    -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS="-fexceptions"
}

step_sqlite() {
  # The source tree makes its one-file amalgamation with host tools, then emcc compiles it.
  mkdir -p "$src/build-sqlite"
  (cd "$src/build-sqlite" && CC=gcc "$src"/sqlite3-3.40.1/configure --disable-tcl >/dev/null &&
    make -j"$jobs" sqlite3.c sqlite3.h >/dev/null)
  emcc -O2 -c "$src/build-sqlite/sqlite3.c" -o "$src/build-sqlite/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
  emar rcs "$prefix/lib/libsqlite3.a" "$src/build-sqlite/sqlite3.o"
  cp "$src/build-sqlite/sqlite3.h" "$src/build-sqlite/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$src/build-sqlite/sqlite3.h" "$prefix/include/"
}

step_imgui() {
  im="$src/imgui-1.86"
  mkdir -p "$src/build-imgui" "$prefix/include/imgui/backends"
  for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    em++ -O2 -fexceptions -c "$im/$f.cpp" -o "$src/build-imgui/$(basename $f).o" -I"$im" \
      -I"$prefix/include/SDL2" -DIMGUI_IMPL_OPENGL_ES3
  done
  emar rcs "$prefix/lib/libimgui.a" "$src"/build-imgui/*.o
  cp "$im"/*.h "$prefix/include/imgui/"
  cp "$im"/backends/imgui_impl_sdl.h "$im"/backends/imgui_impl_opengl3.h "$im"/backends/imgui_impl_opengl3_loader.h \
    "$prefix/include/imgui/backends/" 2>/dev/null || true
}

step_headers() {
  cp -r /usr/include/nlohmann /usr/include/glm /usr/include/CLI "$prefix/include/"
  mkdir -p "$prefix/include/stb" "$src/build-stb"
  cp /usr/include/stb/stb_image_write.h /usr/include/stb/stb_image.h "$prefix/include/stb/"
  printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image_write.h>\n#include <stb_image.h>\n' >"$src/build-stb/stb.c"
  emcc -O2 -c "$src/build-stb/stb.c" -I"$prefix/include/stb" -o "$src/build-stb/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$src/build-stb/stb.o"
}

# Builds the wanted steps of one group side by side (most of the time goes into the
# libraries' configure checks, one compiler start at a time), each into its own log.
run_group() {
  local pids=() names=() name failed=0 i
  for name in "$@"; do
    wanted "$name" || continue
    echo "== web deps: $name"
    ( set -euo pipefail; "step_$name"; done_step "$name" ) >"$cache/logs/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
  done
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      echo "web deps: ${names[$i]} failed; the end of $cache/logs/${names[$i]}.log:" >&2
      tail -n 30 "$cache/logs/${names[$i]}.log" >&2
      failed=1
    fi
  done
  return $failed
}

mkdir -p "$cache/logs"
run_group sdl2 bullet fmt gtest sqlite headers
# Dear ImGui's SDL backend needs SDL's headers.
run_group imgui

rm -rf "$src"
echo "== web deps: ready in $prefix"
