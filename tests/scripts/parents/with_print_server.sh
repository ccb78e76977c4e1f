#!/bin/sh
# Runs a command beside a print daemon of its own: private configuration and spool in WORK_DIR,
# listening on 127.0.0.1 only, one queue "Test" printing to /dev/null. The command finds it through
# CUPS_SERVER. Afterwards every job the queue was given must have completed. Exits 77 (skipped)
# when the daemon cannot be started here.
#   with_print_server.sh WORK_DIR COMMAND [ARG...]
set -u
work=$1
shift
daemon=/usr/sbin/cupsd
[ -x "$daemon" ] || { echo "with_print_server: no $daemon; skipped"; exit 77; }
rm -rf "$work"
mkdir -p "$work/spool" "$work/cache" "$work/state" "$work/log" "$work/tmp"
chmod 755 "$work" "$work/spool" "$work/tmp"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat > "$work/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $work
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
Sandboxing Relaxed
CONF
cat > "$work/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat > "$work/printers.conf" <<CONF
<DefaultPrinter Test>
DeviceURI file:///dev/null
State Idle
Accepting Yes
</DefaultPrinter>
CONF
"$daemon" -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
CUPS_SERVER=127.0.0.1:$port
export CUPS_SERVER
tries=0
until lpstat -r >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ $tries -lt 200 ] || { echo "with_print_server: the daemon did not start; skipped"; exit 77; }
  sleep 0.05
done
"$@" || exit $?
# Every job reaches "completed": none is left waiting or stopped.
tries=0
while [ -n "$(lpstat -o Test 2>/dev/null)" ]; do
  tries=$((tries + 1))
  [ $tries -lt 400 ] || { echo "with_print_server: jobs not completed:"; lpstat -o Test; exit 1; }
  sleep 0.05
done
done_jobs=$(lpstat -W completed -o Test | wc -l)
[ "$done_jobs" -gt 0 ] || { echo "with_print_server: the queue completed no job"; exit 1; }
echo "with_print_server: $done_jobs job(s) completed"
