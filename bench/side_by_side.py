"""What the benchmark scripts that time commands side by side share: a timed action, and a
whole process as an action that fails the script with its error when it fails."""
import subprocess
import sys
import time


def timed(action):
    start = time.perf_counter()
    action()
    return time.perf_counter() - start


def process(command):
    """A whole process; fails the script with its error when it fails."""
    def run():
        result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if result.returncode != 0:
            sys.exit(f"{' '.join(command)} failed ({result.returncode}): "
                     f"{result.stderr.decode(errors='replace').strip()}")
    return run
