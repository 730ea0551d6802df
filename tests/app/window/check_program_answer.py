#!/usr/bin/env python3
"""Runs the window's program as a user would, for what it answers without a window: --help, --version, and a start
without a display. Exits 1 with a message on the first answer that is not as expected."""
import os
import subprocess
import sys
import tempfile

PROGRAM = sys.argv[1]
VERSION = sys.argv[2]


def run(arguments, **environment):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(environment)
    done = subprocess.run([PROGRAM, *arguments], env=env, capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


def expect(what, actual, wanted):
    if actual != wanted:
        sys.exit(f"{what}: got {actual!r}, wanted {wanted!r}")


NO_DISPLAY = ("ledgerwick: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); start it "
              "in a desktop session, or use ledgerwick-cli\n")

# Both answer with or without a display, and before Qt could take them for its own options.
for environment in ({}, {"DISPLAY": ":12345"}):
    code, out, err = run(["--help"], **environment)
    expect("--help exit code", code, 0)
    expect("--help first line", out.splitlines()[0], "Usage: ledgerwick [-noelevate] [Qt's options]")
    expect("--help names -noelevate", "-noelevate   start without asking" in out, True)
    expect("--help error output", err, "")
    code, out, err = run(["-noelevate", "--version"], **environment)
    expect("--version", (code, out, err), (0, f"ledgerwick {VERSION}\n", ""))

# No display named: one line, exit 1, no abort of Qt's.
for environment in ({}, {"DISPLAY": "", "WAYLAND_DISPLAY": ""}):
    code, out, err = run(["-noelevate"], **environment)
    expect(f"no display {environment}", (code, out, err), (1, "", NO_DISPLAY))

# A window system chosen by Qt's own means is left to Qt: the window comes up and runs until it is ended.
with tempfile.TemporaryDirectory() as scratch:
    for arguments, environment in ((["-platform", "offscreen"], {}), ([], {"QT_QPA_PLATFORM": "offscreen"})):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env.update(environment, LEDGERWICK_REGISTRY=os.path.join(scratch, "registry.json"))
        with subprocess.Popen([PROGRAM, "-noelevate", *arguments], env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True) as window:
            try:
                _, err = window.communicate(timeout=3)
                sys.exit(f"{arguments} {environment}: ended with {window.returncode}: {err!r}")
            except subprocess.TimeoutExpired:
                window.kill()
                window.communicate()
code, _, err = run(["-platform"])
expect("-platform without a name", (code, err), (1, NO_DISPLAY))
print("the window's program answers as expected")
