#!/usr/bin/env python3
"""Runs every headless-script test of the native build against the WebAssembly build under Node.

Each test the native build registers that drives the wordbloom binary (CTest's -DBINARY=) runs again
with the same check script and arguments, the binary swapped for the Node launcher of the web build
and its work and data folders moved under WEB_BUILD/native-runs/; then every trace the web run wrote
must equal, byte for byte, the trace the desktop run wrote in its own work folder, so the two targets
cannot drift apart. A run without a seed draws its card orders from the clock, so differs from one
run to the next on either target: it is held to its own checks alone. The native suite must have run first. The monkey's long runs are the native
suite's alone (their events are the same code paths, at three times the cost), and so are the runs
that print to a print daemon (the browser's build prints nowhere yet).

usage: run_scripts.py NATIVE_BUILD WEB_BUILD [JOBS]
"""
import concurrent.futures
import json
import os
import subprocess
import sys
import threading
import time

native, web = (os.path.abspath(p) for p in sys.argv[1:3])
jobs = int(sys.argv[3]) if len(sys.argv) > 3 else os.cpu_count()
launcher = os.path.join(web, "host", "wordbloom-node")
native_binary = os.path.join(native, "host", "wordbloom")
runs = os.path.join(web, "native-runs")
moved = ("-DWORK_DIR=", "-DDATA_DIR=", "-DARGS=", "-DTO=")

browser_lacks = {"host_script_microphone", "parents_script_our_words_road"}

listing = json.loads(subprocess.run(["ctest", "--test-dir", native, "--show-only=json-v1"], check=True,
                                    capture_output=True, text=True).stdout)
tests, order, compared = {}, [], 0
for test in listing["tests"]:
    command = test.get("command", [])
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    drives = f"-DBINARY={native_binary}" in command
    if test["name"].startswith("monkey_") or not (drives or "FIXTURES_SETUP" in properties):
        continue
    # A print test sends its job to a print daemon of its own; the browser's build has no print system.
    if any(arg.endswith("/with_print_server.sh") for arg in command):
        continue
    # The browser's build has no microphone for a script to feed, and stands in for the photo import
    # and the voice processing with a plain refusal (their libraries are not built for it yet).
    if test["name"] in browser_lacks:
        continue
    swapped = []
    for arg in command:
        if arg.startswith("-DBINARY="):
            arg = "-DBINARY=" + launcher
        elif arg.startswith(moved):
            arg = arg.replace(native + "/", runs + "/")
        swapped.append(arg)
    work = next((a.split("=", 1)[1] for a in command if a.startswith("-DWORK_DIR=")), None)
    if not any("--seed" in a or a.startswith("-DSEED=") for a in command):
        work = None
    tests[test["name"]] = dict(command=swapped, work=work, depends=properties.get("DEPENDS", []))
    compared += work is not None
    order.append(test["name"])

done = {name: threading.Event() for name in order}
failed = []


def traces(folder):
    found = {}
    for root, _, files in os.walk(folder):
        for f in files:
            if f.endswith(".trace"):
                found[os.path.relpath(os.path.join(root, f), folder)] = os.path.join(root, f)
    return found


def run(name):
    test = tests[name]
    try:
        for dep in test["depends"]:
            if dep in done:
                done[dep].wait()
        start = time.monotonic()
        result = subprocess.run(test["command"], capture_output=True, text=True)
        problem = None
        if result.returncode != 0:
            problem = result.stdout + result.stderr
        elif test["work"]:
            desktop = traces(test["work"])
            browser = traces(test["work"].replace(native + "/", runs + "/"))
            if not desktop:
                problem = f"no desktop trace in {test['work']}: run the native suite first"
            for rel, path in sorted(desktop.items()):
                if rel not in browser:
                    problem = f"the web run wrote no {rel}"
                elif open(path, "rb").read() != open(browser[rel], "rb").read():
                    problem = f"{rel} differs from the desktop's:\n  desktop {path}\n  web     {browser[rel]}"
        status = "ok" if problem is None else "FAILED"
        print(f"web script {name}: {status} ({time.monotonic() - start:.1f} s)", flush=True)
        if problem:
            failed.append(name)
            print(problem, flush=True)
    finally:
        done[name].set()


with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    list(pool.map(run, order))
print(f"web scripts: {len(order) - len(failed)} of {len(order)} passed; "
      f"the traces of the {compared} seeded runs equal to the desktop's")
sys.exit(1 if failed else 0)
