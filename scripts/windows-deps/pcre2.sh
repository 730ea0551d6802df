# PCRE2's 8-bit library, static, from the Debian source of the version that libpcre2-dev has here. Its
# pkg-config file carries -DPCRE2_STATIC, which a static library needs on Windows; its own test programs are
# built with it too.
source_version=$(installed_source_version libpcre2-dev)

build_recipe() {
  local work=$1 prefix=$2
  unpack_debian_source pcre2 "$work/src" "$source_version" >/dev/null
  mkdir -p "$work/build"
  cd "$work/build"
  "$work/src/configure" -q --host="$triple" --prefix="$prefix" CC="$triple-gcc-posix" \
    CPPFLAGS=-DPCRE2_STATIC \
    --disable-shared --enable-static --enable-pcre2-8 --disable-pcre2-16 --disable-pcre2-32 \
    --disable-pcre2grep-libz --disable-pcre2grep-libbz2 --disable-pcre2test-libreadline >/dev/null
  make -s -j"$jobs" >/dev/null
  make -s install >/dev/null
}
