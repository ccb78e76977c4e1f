# Sourced by the build scripts. Where ccache is installed (scripts/setup.sh installs it), every
# compile goes through it, with paths taken relative to the clone, so that a second build of the
# same sources, in this clone or a fresh one in another folder, compiles only what changed. The
# cache is ccache's own, in the user's cache folder, outside every clone.
# Sets compiler_cache_args for cmake's configure step (empty without ccache).
compiler_cache_args=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
  compiler_cache_args=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
