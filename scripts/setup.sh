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
  # fuzzing (scripts/fuzz.sh): clang with libFuzzer and the sanitizer runtimes
  clang-14 libclang-rt-14-dev
  # the video tests write their clips with FFmpeg's encoders and muxer
  libavformat-dev libavcodec-dev libavutil-dev
  # the window measurements of scripts/bench.sh and bench/window_play_cpu.sh: a virtual display, scripted taps, window queries
  xvfb xdotool x11-utils
  # engine and app libraries (utf8proc: the letters of every script in children's names)
  libpugixml-dev libssl-dev libzip-dev libutf8proc-dev
  # the words of generated backup passphrases; the golden backup of the tests, made independently
  wamerican python3-cryptography
  # host: window, renderer, input, audio, video
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libvpx-dev
  # build-time content: pictures, speech, intro video
  libfreetype-dev libharfbuzz-dev libpng-dev espeak-ng ffmpeg vorbis-tools
  # printed pages: worksheets and the report drawn with cairo, printed through the print system
  libcairo2-dev libcups2-dev
  # the page tests: poppler's PDF tools, and a private print daemon with its command-line client
  poppler-utils cups-daemon cups-client
  # spoken words and how clearly they speak: synthesiser voices, offline speech recogniser
  flite festival festvox-us-slt-hts pocketsphinx pocketsphinx-en-us
  # fonts: emoji pictures, word cards, UI
  fonts-noto-color-emoji fonts-sil-andika fonts-quicksand
  # installing like a desktop app: validators of the menu entry and metainfo, the Debian package
  appstream desktop-file-utils dpkg-dev fakeroot lintian file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
