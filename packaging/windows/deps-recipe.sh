# How Qt (qtbase, as DLLs) and libjpeg-turbo are built for 64-bit Windows:
# sourced by build-deps in its work folder, with $prefix the cache to install
# into and $here this folder. This file, the toolchain file and the patch make
# the cache key: whatever changes the result belongs here, and only that.

cmake -S jpeg -B jpeg-build -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF >&2
cmake --build jpeg-build --parallel "$(nproc)" >&2
cmake --install jpeg-build >&2

patch=$here/qt-windows-plugin-without-opengl.patch
patch -d qtbase -p1 -R --dry-run -s <"$patch" >/dev/null 2>&1 || patch -d qtbase -p1 <"$patch" >&2

# Core, Gui, Widgets and Test with the windows and offscreen platforms, third-party
# code bundled so nothing but Windows' own DLLs and the compiler's runtime is needed.
# Direct2D stays on: the windows plugin needs the DirectWrite font database it
# brings; but not Direct2D 1.1, which only adds a second windows plugin. The
# program draws with Fusion: no Vista style. Optimised for size, which costs
# this program no visible speed and the build less time.
# Debian's source lacks the Wintab header, hence no tablet events.
cmake -S qtbase -B qt-build -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=ON \
  -DFEATURE_direct2d1_1=OFF -DFEATURE_style_windowsvista=OFF -DFEATURE_optimize_size=ON \
  -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_harfbuzz=ON \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF -DFEATURE_system_zlib=OFF \
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_jpeg=ON \
  -DFEATURE_gif=OFF -DFEATURE_ico=ON >&2
cmake --build qt-build --parallel "$(nproc)" >&2
cmake --install qt-build >&2

# The licence texts, and Debian's record of which applies to which file,
# the bundled third-party code included.
install -d "$prefix/licenses/Qt" "$prefix/licenses/libjpeg-turbo"
cp qtbase/LICENSES/*.txt qtbase/debian/copyright "$prefix/licenses/Qt/"
cp jpeg/LICENSE.md jpeg/README.ijg jpeg/debian/copyright "$prefix/licenses/libjpeg-turbo/"
