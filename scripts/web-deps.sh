#!/usr/bin/env bash
# Builds every library the app links for WebAssembly, from Debian's own source package of the version
# the desktop build links, into a static prefix in a cache outside the work tree:
#   ${WORDBLOOM_WEB_CACHE:-~/.cache/wordbloom-web}/deps-KEY/prefix
# KEY is a hash of the toolchain's version, the source packages' versions and this script (which holds
# every flag), so a change of any of them builds afresh and an unchanged set is built once. Each
# library is stamped when installed, so an interrupted build resumes where it stopped.
# Prints the prefix on its last line.
set -euo pipefail
jobs=${WORDBLOOM_WEB_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
cache=${WORDBLOOM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wordbloom-web}

# Source package of each library, found from the -dev package the desktop build links: that version,
# or where the archive has moved on (a security update), its newest revision of the same upstream release,
# else of the same stable series (OpenSSL 3.0.x).
dev_packages=(zlib1g-dev libpng-dev libfreetype-dev libharfbuzz-dev libsdl2-dev libsdl2-ttf-dev libogg-dev
  libvorbis-dev libsdl2-mixer-dev libsdl2-image-dev libpugixml-dev libzip-dev libssl-dev libvpx-dev libutf8proc-dev
  libpixman-1-dev libcairo2-dev)
declare -A source_of version_of
sources=()
for dev in "${dev_packages[@]}"; do
  read -r src ver < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$dev")
  available=$(apt-cache showsrc "$src" 2>/dev/null | awk '/^Version:/ { print $2 }')
  if ! grep -qxF "$ver" <<<"$available"; then
    upstream=${ver%-*}
    series=$(sed -E 's/^([0-9]+:)?([0-9]+\.[0-9]+).*/\1\2./' <<<"$upstream")
    ver=$(grep -F "$upstream-" <<<"$available" | sort -V | tail -1 || true)
    [ -n "$ver" ] || ver=$(grep "^${series//./\\.}" <<<"$available" | sort -V | tail -1 || true)
    [ -n "$ver" ] || {
      echo "web-deps: no source package $src of release $upstream (scripts/setup.sh adds a deb-src entry)" >&2
      exit 1
    }
  fi
  source_of[$dev]=$src
  version_of[$src]=$ver
  sources+=("$src")
done

key=$({
  emcc --version | head -1
  for s in "${sources[@]}"; do echo "$s=${version_of[$s]}"; done
  cat "$0"
} | sha256sum | cut -c1-16)
root=$cache/deps-$key
prefix=$root/prefix
src_root=$root/src
mkdir -p "$prefix" "$src_root" "$root/stamps"
if [ -f "$root/stamps/all" ]; then
  echo "$prefix"
  exit 0
fi
log=$root/build.log
echo "web-deps: building the libraries into $root (log: $log)" >&2

# Node 20 rejects the flag emscripten 3.1.6 passes its loader by default; optimised links need acorn.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_NODE_JS=${EM_NODE_JS:-$(command -v node)}
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export CFLAGS="-Os" CXXFLAGS="-Os"
emulator="$(command -v node);--no-experimental-fetch"
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator")

# Unpacks the source package SRC (at the version the desktop links) and prints its folder. Where the
# archive serves the package's upstream tarball but not its Debian changes (pixman's diff.gz), that
# release is built as it stands, and the log and the terminal say so.
unpack() {
  local src=$1 ver=${version_of[$1]} dir=$src_root/$1 orig
  if [ ! -d "$dir/src" ]; then
    rm -rf "$dir" && mkdir -p "$dir/dl"
    if (cd "$dir/dl" && apt-get source --download-only -qq "$src=$ver" >>"$log" 2>&1); then
      dpkg-source -x --no-check "$dir"/dl/*.dsc "$dir/src" >>"$log" 2>&1
    elif orig=$(ls "$dir"/dl/*.orig.tar.* 2>/dev/null) && [ -n "$orig" ]; then
      echo "web-deps: $src=$ver: the archive serves its upstream tarball only; building that release unchanged" |
        tee -a "$log" >&2
      mkdir -p "$dir/src" && tar -xf "$orig" -C "$dir/src" --strip-components=1
    else
      echo "web-deps: apt-get source $src=$ver failed (is a deb-src entry configured? scripts/setup.sh adds one)" >&2
      exit 1
    fi
  fi
  echo "$dir/src"
}

# cm SRC [CMAKE ARGS...]: configures, builds and installs a CMake project of source package SRC.
cm() {
  local src=$1 dir
  shift
  dir=$(unpack "$src")
  emcmake cmake -S "$dir" -B "$src_root/$src/build" "${cmake_common[@]}" "$@" >>"$log" 2>&1
  cmake --build "$src_root/$src/build" -j "$jobs" >>"$log" 2>&1
  cmake --install "$src_root/$src/build" >>"$log" 2>&1
}

# A static build of these libraries writes no pkg-config file: one is written here.
pc() {
  local name=$1 lib=$2 requires=$3 version=$4
  cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
Name: $name
Description: $name (static, WebAssembly)
Version: $version
Requires: $requires
Libs: $prefix/lib/lib$lib.a
Cflags: -I$prefix/include/SDL2 -I$prefix/include
EOF
}

step() {
  local name=$1
  shift
  [ -f "$root/stamps/$name" ] && return 0
  local start=$SECONDS
  "$@"
  touch "$root/stamps/$name"
  echo "web-deps: $name $((SECONDS - start)) s" >&2
}

build_zlib() {
  local dir
  dir=$(unpack zlib)
  (cd "$dir" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a install) >>"$log" 2>&1
}
build_libpng() {
  cm libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
}
build_freetype() {
  cm freetype -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}
build_harfbuzz() {
  cm harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
  # -pthread in a static link turns on shared memory for the whole program.
  sed -i 's/ -pthread//g' "$prefix"/lib/pkgconfig/harfbuzz*.pc
}
build_sdl2() {
  cm libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_sdl2_ttf() {
  cm libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
  pc SDL2_ttf SDL2_ttf "sdl2 freetype2 harfbuzz" "${version_of[libsdl2-ttf]%%+*}"
}
build_ogg() { cm libogg -DBUILD_TESTING=OFF -DINSTALL_DOCS=OFF; }
build_vorbis() { cm libvorbis -DBUILD_TESTING=OFF; }
build_sdl2_mixer() {
  cm libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_WAVE=ON
  pc SDL2_mixer SDL2_mixer "sdl2 vorbisfile vorbis ogg" "${version_of[libsdl2-mixer]%%+*}"
}
build_sdl2_image() {
  cm libsdl2-image -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF
  pc SDL2_image SDL2_image "sdl2 libpng" "${version_of[libsdl2-image]%%+*}"
}
build_pugixml() { cm pugixml -DPUGIXML_BUILD_TESTS=OFF; }
build_libzip() {
  cm libzip -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF \
    -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
  # A static link needs zlib named where every user sees it.
  sed -i 's/^Requires.private:/Requires:/' "$prefix/lib/pkgconfig/libzip.pc"
  grep -q '^Requires:.*zlib' "$prefix/lib/pkgconfig/libzip.pc" || echo 'Requires: zlib' >>"$prefix/lib/pkgconfig/libzip.pc"
}
build_openssl() {
  local dir
  dir=$(unpack openssl)
  (cd "$dir" && emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests \
    no-afalgeng no-ui-console -static --prefix="$prefix" --libdir=lib &&
    emmake make -j "$jobs" CROSS_COMPILE= build_libs && emmake make CROSS_COMPILE= install_dev) >>"$log" 2>&1
}
build_libvpx() {
  local dir
  dir=$(unpack libvpx)
  mkdir -p "$src_root/libvpx/build"
  (cd "$src_root/libvpx/build" && emconfigure "$dir/configure" --target=generic-gnu --prefix="$prefix" \
    --enable-static --disable-shared --disable-examples --disable-tools --disable-docs --disable-unit-tests \
    --disable-vp8-encoder --disable-vp9-encoder --enable-vp8-decoder --enable-vp9-decoder \
    --disable-multithread --disable-runtime-cpu-detect && emmake make -j "$jobs" && emmake make install) >>"$log" 2>&1
  # The archive comes without an index.
  emranlib "$prefix/lib/libvpx.a"
}
build_utf8proc() { cm utf8proc -DUTF8PROC_INSTALL=ON -DUTF8PROC_ENABLE_TESTING=OFF; }
# An autotools project of source package SRC, its library alone (in folder LIBDIR) built and installed.
# The host is named as the older config.sub of these releases knows it; emconfigure reads the
# prefix's pkg-config files only from EM_PKG_CONFIG_PATH. Debian's patches to the build files
# (maintainer mode, the shared library's symbols) would have make run autotools again: the generated
# files are dated alike so that it does not.
autotools_lib() {
  local src=$1 libdir=$2 dir
  shift 2
  dir=$(unpack "$src")
  find "$dir" \( -name aclocal.m4 -o -name configure -o -name Makefile.in -o -name config.h.in \) \
    -exec touch -d "@$(date +%s)" {} +
  (cd "$dir" && EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig emconfigure ./configure --host=wasm32-unknown-linux-gnu \
    --prefix="$prefix" --enable-static --disable-shared "$@" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" &&
    emmake make -C "$libdir" -j "$jobs" && emmake make -C "$libdir" install) >>"$log" 2>&1
}
# Plain C: no SIMD paths, no threads of its own, no test programs.
build_pixman() {
  autotools_lib pixman pixman --disable-openmp --disable-loongson-mmi --disable-mmx --disable-sse2 --disable-ssse3 \
    --disable-vmx --disable-arm-simd --disable-arm-neon --disable-arm-a64-neon --disable-arm-iwmmxt \
    --disable-mips-dspr2 --disable-gcc-inline-asm --disable-gtk --disable-libpng
  (cd "$src_root/pixman/src" && emmake make install-pkgconfigDATA) >>"$log" 2>&1
}
# The printed pages draw on image surfaces and write PDF, text through FreeType faces the app opens
# itself: no window system, no font lookup, no other surface. The program has one thread: no locks.
build_cairo() {
  autotools_lib cairo src --enable-png=yes --enable-ft=yes --enable-pdf=yes --enable-fc=no --enable-ps=no \
    --enable-svg=no --enable-script=no --enable-xlib=no --enable-xlib-xrender=no --enable-xcb=no \
    --enable-xlib-xcb=no --enable-xcb-shm=no --enable-gl=no --enable-glesv2=no --enable-glesv3=no --enable-egl=no \
    --enable-glx=no --enable-tee=no --enable-xml=no --enable-pthread=no --enable-gobject=no --enable-trace=no \
    --enable-interpreter=no --enable-symbol-lookup=no --disable-valgrind ax_cv_c_float_words_bigendian=no \
    CFLAGS="$CFLAGS -DCAIRO_NO_MUTEX=1"
  # A static link needs pixman, FreeType and libpng named where every user sees them.
  sed -i 's/^Requires.private:/Requires:/' "$prefix"/lib/pkgconfig/cairo*.pc
}

step zlib build_zlib
step libpng build_libpng
step freetype build_freetype
step harfbuzz build_harfbuzz
step sdl2 build_sdl2
step sdl2_ttf build_sdl2_ttf
step ogg build_ogg
step vorbis build_vorbis
step sdl2_mixer build_sdl2_mixer
step sdl2_image build_sdl2_image
step pugixml build_pugixml
step libzip build_libzip
step openssl build_openssl
step libvpx build_libvpx
step utf8proc build_utf8proc
step pixman build_pixman
step cairo build_cairo
touch "$root/stamps/all"
echo "$prefix"
