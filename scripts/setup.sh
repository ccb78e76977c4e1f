#!/usr/bin/env bash
# Installs every Debian package Wordbloom needs to build, test and run.
# Idempotent: prints nothing and touches nothing when all packages are present.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # a compiler cache outside the tree (scripts/compiler-cache.sh)
  ccache
  # tests, benchmarks and the style check (the formatter is pinned: see scripts/check-format.sh)
  libgtest-dev libgmock-dev libbenchmark-dev clang-format-14
  # the catalogue check: xgettext collects the code's translatable texts, msgfmt checks each catalogue
  gettext
  # fuzzing (scripts/fuzz.sh): clang with libFuzzer and the sanitizer runtimes
  clang-14 libclang-rt-14-dev
  # the video tests write their clips with FFmpeg's encoders and muxer
  libavformat-dev libavcodec-dev libavutil-dev
  # the window measurements of scripts/bench.sh and bench/window_play_cpu.sh: a virtual display, scripted taps, window
  # queries, and Python for reading the window's pixels (bench/screen_pixels.py)
  xvfb xdotool x11-utils python3
  # the child lock's window test: a window manager on the virtual display (full screen, Alt+F4) and
  # libX11 for the second X client that tries to take the keyboard (tests/host/x_keyboard_probe.c)
  openbox libx11-dev
  # engine and app libraries (utf8proc: the letters of every script in children's names; the Vorbis
  # decoder plays every sound)
  libpugixml-dev libssl-dev libzip-dev libutf8proc-dev libvorbis-dev
  # a family's own photos: JPEG and PNG decoding, and the EXIF orientation of a phone's photo
  libjpeg62-turbo-dev libexif-dev
  # a family's own voice for a word: sound files read (WAV, Ogg Opus), resampled, and their
  # loudness measured (EBU R128) as the shipped clips' is
  libsndfile1-dev libopusfile-dev libsamplerate0-dev libebur128-dev
  # the words of generated backup passphrases; the golden backup of the tests, made independently
  wamerican python3-cryptography
  # host: window, renderer, input, audio, video
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libvpx-dev
  # the desktop's link opener ("Rate us" opens the store's web page through xdg-open)
  xdg-utils
  # build-time content: pictures, speech, intro video
  libfreetype-dev libharfbuzz-dev libpng-dev espeak-ng ffmpeg vorbis-tools
  # printed pages: worksheets and the report drawn with cairo, printed through the print system
  libcairo2-dev libcups2-dev
  # the page tests: poppler's PDF tools, and a private print daemon with its command-line client
  poppler-utils cups-daemon cups-client
  # spoken words and how clearly they speak: synthesiser voices, offline speech recogniser
  flite festival festvox-us-slt-hts pocketsphinx pocketsphinx-en-us
  # fonts: emoji pictures, word cards, UI, and the faces UI text falls back on for letters the UI face
  # lacks (CMakeLists.txt: WORDBLOOM_FALLBACK_FONTS)
  fonts-noto-color-emoji fonts-sil-andika fonts-quicksand fonts-noto-core fonts-droid-fallback fonts-nanum
  # installing like a desktop app: validators of the menu entry and metainfo, the Debian package
  appstream desktop-file-utils dpkg-dev fakeroot lintian file
  # the web build (scripts/web.sh): the WebAssembly toolchain, the JavaScript parser its optimiser
  # uses, and the browser its tests drive
  emscripten node-acorn chromium
)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# The web build compiles each library from Debian's own source package (scripts/web-deps.sh): the
# archive's source entries, beside its binary ones.
sources=/etc/apt/sources.list.d/debian.sources
deb_src=/etc/apt/sources.list.d/wordbloom-deb-src.sources
if [ -f "$sources" ] && [ ! -f "$deb_src" ] && ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "setup: adding the source entries of $sources"
  sed 's/^Types: deb$/Types: deb-src/' "$sources" | "${sudo_cmd[@]}" tee "$deb_src" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# On a fresh machine another package manager (an unattended upgrade, a software centre) may hold
# the package locks for a while: setup waits for them, up to WORDBLOOM_APT_LOCK_SECONDS (300 s),
# rather than failing at once. apt-get waits for dpkg's lock itself (DPkg::Lock::Timeout); the
# package lists' lock, which "apt-get update" takes, it does not wait for, so that is tried again.
lock_wait=${WORDBLOOM_APT_LOCK_SECONDS:-300}
apt_options=(-o "DPkg::Lock::Timeout=$lock_wait")
deadline=$((SECONDS + lock_wait))
told=
until update_errors=$("${sudo_cmd[@]}" apt-get "${apt_options[@]}" update -qq 2>&1 >/dev/null); do
  if [[ $update_errors != *"Could not get lock"* ]] || ((SECONDS >= deadline)); then
    printf '%s\n' "$update_errors" >&2
    exit 1
  fi
  if [ -z "$told" ]; then
    echo "setup: another package manager holds the package lists; waiting up to $lock_wait s"
    told=1
  fi
  sleep 5
done
[ -n "$update_errors" ] && printf '%s\n' "$update_errors" >&2
echo "setup: (if another package manager holds dpkg's lock, apt waits up to $lock_wait s for it)"
"${sudo_cmd[@]}" apt-get "${apt_options[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
