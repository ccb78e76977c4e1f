#!/bin/sh
# scripts/setup.sh on a machine where another package manager holds the package locks: it waits
# for them instead of failing at once, and still fails on any other error. apt-get, dpkg-query,
# sudo and sleep are stand-ins here; nothing is installed.
#
#   setup_lock_test.sh SETUP_SH
set -eu
[ "$#" -eq 1 ] || { echo "usage: setup_lock_test.sh SETUP_SH" >&2; exit 2; }
setup=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/setup_lock_test.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# No package is installed, so setup installs them all.
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
printf '#!/bin/sh\necho "$*" >> "%s/sleeps"\n' "$work" > "$work/bin/sleep"
# "apt-get update" finds the lists locked for LOCKED_UPDATES tries, or fails otherwise with
# UPDATE_ERROR; every call is written down.
cat > "$work/bin/apt-get" <<STUB
#!/bin/sh
echo "\$*" >> "$work/calls"
case "\$*" in
  *update*)
    tries=\$(grep -c update "$work/calls")
    if [ "\$tries" -le "\${LOCKED_UPDATES:-0}" ]; then
      echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (unattended-upgr)" >&2
      exit 100
    fi
    [ -z "\${UPDATE_ERROR:-}" ] || { echo "\$UPDATE_ERROR" >&2; exit 100; } ;;
esac
exit 0
STUB
chmod +x "$work/bin/"*

run() {
  rm -f "$work/calls" "$work/sleeps"
  env PATH="$work/bin:$PATH" "$@" bash "$setup" > "$work/out" 2>&1
}
fail() { echo "setup_lock_test: $1" >&2; cat "$work/out" >&2; exit 1; }

run LOCKED_UPDATES=3 || fail "setup failed while the lists were locked for three tries"
[ "$(grep -c update "$work/calls")" -eq 4 ] || fail "the update was not tried until the lock was free"
[ "$(wc -l < "$work/sleeps")" -eq 3 ] || fail "setup did not pause between tries"
grep -q 'waiting up to 300 s' "$work/out" || fail "setup did not say that it waits"
grep -q -- '-o DPkg::Lock::Timeout=300 install' "$work/calls" || fail "the install does not wait for dpkg's lock"

if run LOCKED_UPDATES=1000 WORDBLOOM_APT_LOCK_SECONDS=0; then fail "a lock held past the wait passed"; fi
grep -q 'Could not get lock' "$work/out" || fail "the lock error held past the wait is not shown"
if grep -q install "$work/calls"; then fail "setup installed after the update failed"; fi

if run UPDATE_ERROR="E: The repository is not signed."; then fail "another error of the update passed"; fi
[ "$(grep -c update "$work/calls")" -eq 1 ] || fail "an error other than the lock was tried again"
grep -q 'not signed' "$work/out" || fail "the update's error is not shown"
echo "setup_lock_test: passed"
