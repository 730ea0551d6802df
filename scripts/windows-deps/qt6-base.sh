# Qt 6 Core, Gui, Widgets and Test, shared, from the Debian source of the installed qt6-base-dev, built against
# Debian's host Qt (QT_HOST_PATH=/usr gives moc, rcc and uic). Everything the program does not use is off, and
# the bundled copies of Qt's third-party libraries stand in for system ones, which MinGW does not have.
# DirectWrite 3 goes with Direct2D in this version, the Windows plugin would build dynamic OpenGL even without
# OpenGL, and the source package leaves out the Wintab headers of tablet events. The prefix also keeps Qt's
# qt_attribution.json files and which of them each DLL carries (qt-attributions.py).
source_version=$(installed_source_version qt6-base-dev)

build_recipe() {
  local work=$1 prefix=$2
  unpack_debian_source qt6-base "$work/src" "$source_version" >/dev/null
  local off=(sql network printsupport dbus concurrent xml opengl dynamicgl vulkan icu zstd direct2d directwrite3 tabletevent
             system_zlib system_png system_jpeg system_freetype system_harfbuzz system_pcre2
             system_doubleconversion system_libb2)
  local features=()
  for feature in "${off[@]}"; do
    features+=("-DFEATURE_$feature=OFF")
  done
  cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF "${features[@]}" >"$work/configure.log"
  # Qt alone is allowed eight of the machine's cores at most.
  cmake --build "$work/build" -j"$((jobs < 8 ? jobs : 8))" >"$work/build.log"
  cmake --install "$work/build" >/dev/null
  # What each DLL carries inside, with Qt's descriptions of that code, for the delivery's SBOM; the build tree
  # goes when the build is done.
  /usr/bin/python3 "$repo/scripts/windows-deps/qt-attributions.py" "$work/src" "$work/build" "$prefix/attributions"
}
