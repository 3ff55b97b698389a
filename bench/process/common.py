"""Shared pieces of the whole-process benchmarks: a virtual screen, fresh data folders, timing a
child process (wall time and the CPU time of the process and its threads)."""

import os
import shutil
import subprocess
import tempfile
import time
from contextlib import contextmanager


@contextmanager
def display():
    """The DISPLAY to use: the one given, or a virtual screen (Xvfb) started for the run."""
    if os.environ.get("DISPLAY"):
        yield os.environ["DISPLAY"]
        return
    number = 90 + os.getpid() % 100
    xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                break
            time.sleep(0.05)
        time.sleep(0.2)
        yield f":{number}"
    finally:
        xvfb.terminate()
        xvfb.wait()


@contextmanager
def fresh_home():
    """Empty data and configuration folders, removed afterwards."""
    root = tempfile.mkdtemp(prefix="halden-bench-")
    try:
        for sub in ("data", "config"):
            os.makedirs(os.path.join(root, sub))
        yield root
    finally:
        shutil.rmtree(root, ignore_errors=True)


def environment(display_name, home):
    env = dict(os.environ)
    env["DISPLAY"] = display_name
    env["SDL_AUDIODRIVER"] = "dummy"
    env["XDG_DATA_HOME"] = os.path.join(home, "data")
    env["XDG_CONFIG_HOME"] = os.path.join(home, "config")
    env.pop("SDL_VIDEODRIVER", None)
    return env


def timed_run(command, env):
    """(wall seconds, CPU seconds) of one run of `command` to its exit."""
    start = time.monotonic()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{command[0]} failed with {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_utime + usage.ru_stime


def cpu_seconds(pid):
    """User plus system CPU time of a running process (all its threads)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def spread(values):
    values = sorted(values)
    return values[0], values[len(values) // 2], values[-1]
