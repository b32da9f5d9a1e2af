# How Qt (qtbase, static) and libjpeg-turbo are built for WebAssembly: sourced
# by build-deps in its work folder, with $prefix the cache to install into,
# $here this folder and $EMSDK the emsdk-like layout of Debian's emscripten.
# This file, emsdk-layout and the patch make the cache key: whatever changes the result
# belongs here, and only that.

# Debian's emscripten runs its optimiser with the machine's Node.js, which
# looks for Debian's JavaScript modules only where told. CMake's test programs
# run under that Node.js too, without its fetch (which emscripten's output
# would take for a browser's); emscripten's own choice of emulator passes a
# switch today's Node.js refuses, and every test run would fail silently.
export NODE_PATH=/usr/share/nodejs
emulator="$(command -v node);--no-experimental-fetch"
toolchain="$EMSDK/upstream/emscripten/cmake/Modules/Platform/Emscripten.cmake"

# Static, without SIMD code (the plain C decoder; wasm's SIMD is not x86's).
cmake -S jpeg -B jpeg-build -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
  -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF >&2
cmake --build jpeg-build --parallel "$(nproc)" >&2
cmake --install jpeg-build >&2

# Qt 6.4's wasm platform takes the canvas's pixels for device-independent
# ones where it hands pointer events to windows: scaled, a click lands
# beside the button under it (qt-wasm-events-at-scale.patch). It also
# carries three fonts of its own (DejaVu Sans, DejaVu Sans Mono, Bitstream
# Vera: 1 MB, read at every start) for programs that bring none; the
# program brings and names its own, which cover every character it draws
# (qt-wasm-without-fallback-fonts.patch).
for patch in "$here"/qt-wasm-*.patch; do
  patch -d qtbase -p1 -R --dry-run -s <"$patch" >/dev/null 2>&1 || patch -d qtbase -p1 <"$patch" >&2
done

# Core, Gui and Widgets for the wasm platform, static and single-threaded as
# Qt builds for the browser, its moc, rcc and uic those of the host's Qt.
# No network, SQL, D-Bus, printing or XML: the program uses none. No JPEG or
# GIF plugin: the program decodes its pictures with its own libjpeg, and a
# second libjpeg in the same wasm would bind to the first. Optimised for size:
# this is what a phone downloads, SHA-3 too (the compact code, not the
# unrolled one).
cmake -S qtbase -B qt-build -G Ninja \
  -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_thread=OFF -DFEATURE_concurrent=OFF -DFEATURE_network=OFF \
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=ON \
  -DFEATURE_optimize_size=ON -DFEATURE_sha3_fast=OFF >&2
cmake --build qt-build --parallel "$(nproc)" >&2
cmake --install qt-build >&2

# The licence texts, and Debian's record of which applies to which file,
# the bundled third-party code included.
install -d "$prefix/licenses/Qt" "$prefix/licenses/libjpeg-turbo"
cp qtbase/LICENSES/*.txt qtbase/debian/copyright "$prefix/licenses/Qt/"
cp jpeg/LICENSE.md jpeg/README.ijg jpeg/debian/copyright "$prefix/licenses/libjpeg-turbo/"
