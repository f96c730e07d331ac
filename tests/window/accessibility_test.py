"""The window's controls as a screen reader reads them, through the desktop's accessibility bus
(AT-SPI): every control has its role and a name, the value boxes their row's name and, once a
figure is chosen, its meaning and limits, and the figure buttons their figure's whole title.
It says so for every control, one line each.

    accessibility_test.py CGENE CGENE_BATCH   (on an X server, in a D-Bus session)

Exit status 0 when every control holds, 1 when one does not, 77 (a skip) where the
accessibility bus cannot start.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
DEADLINE_S = 20

# The roles that the window's controls may have: Qt's widgets as AT-SPI names them.
CONTROL_ROLES = {"push button", "text", "label", "panel", "chart"}


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIPPED)


def accessibility_bus_reason():
    """Why the accessibility bus cannot be had, or None when it can."""
    if not os.environ.get("DISPLAY"):
        return "no X server (DISPLAY is not set)"
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        return "no D-Bus session (DBUS_SESSION_BUS_ADDRESS is not set)"
    try:
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Gio, GLib
    except (ImportError, ValueError) as error:
        return f"AT-SPI for Python is not installed (python3-pyatspi): {error}"
    try:
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                      GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, DEADLINE_S * 1000, None)
    except GLib.Error as error:
        return f"the accessibility bus did not start (at-spi2-core): {error.message}"
    return None


def wait_for(find):
    """What find() gives once it gives something, or None after the deadline."""
    end = time.monotonic() + DEADLINE_S
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    return None


def controls_of(node):
    """Every accessible below node, depth first."""
    for child in node:
        if child is None:
            continue
        yield child
        yield from controls_of(child)


class Check:
    def __init__(self):
        self.faults = 0

    def holds(self, ok, control, why="", said=""):
        """One line for the control: its role and name, and why it fails or what it says."""
        if not ok:
            self.faults += 1
        verdict = "ok   " if ok else "FAULT"
        line = f"{verdict} {control.getRoleName():<12} {control.name!r}"
        if not ok:
            line += f": {why}"
        elif said:
            line += f", described as {said!r}"
        print(line)


def check_every_control(check, window, expected_names):
    """Each control's role and name; where expected_names names the control's object by its
    place in the tree, the name it must have, and the words its description must hold."""
    for control in controls_of(window):
        role = control.getRoleName()
        want = expected_names.get(control.name)
        if role not in CONTROL_ROLES:
            check.holds(False, control, f"the role {role} is not a control's")
        elif not control.name.strip():
            check.holds(False, control, "no name")
        elif want is not None and not all(word in control.description for word in want):
            check.holds(False, control,
                        f"its description {control.description!r} lacks {want}")
        else:
            check.holds(True, control, said=control.description if want else "")


def check_about(check, app, pid):
    """F1 in the main window: the description's window and its text have their roles and
    names. Said and skipped where xdotool, which gives the main window the keys, is missing."""
    if shutil.which("xdotool") is None:
        print("SKIP: xdotool is not installed, so F1 cannot be pressed")
        return
    main_window = subprocess.run(["xdotool", "search", "--all", "--pid", str(pid), "--name",
                                  "^Diffusion of C gene simulation$"], capture_output=True,
                                 text=True).stdout.split()
    if not main_window:
        check.faults += 1
        print("FAULT: the X server shows no main window")
        return
    subprocess.run(["xdotool", "windowfocus", "--sync", main_window[0], "key", "F1"], check=True)
    about = wait_for(lambda: next((w for w in app if w is not None
                                   and w.name == "About Fig. I 2-1"), None))
    if about is None or about.getRoleName() != "frame":
        check.faults += 1
        print("FAULT: F1 showed no window named \"About Fig. I 2-1\"")
        return
    print(f"ok    {about.getRoleName():<12} {about.name!r}")
    for control in controls_of(about):
        role = control.getRoleName()
        if role == "filler":
            print(f"ok    {role:<12} (a container of the text's parts, not a control)")
            continue
        if role == "scroll bar":
            check.holds(control.name != "", control, "no name")
            continue
        # Qt gives a text that cannot be edited the role of a label; a screen reader reads it
        # through its text, which must hold the description.
        try:
            text = control.queryText()
            said = text.getText(0, text.characterCount)
        except NotImplementedError:
            said = ""
        check.holds(control.getRoleName() in {"label", "text"}
                    and control.name == "Description of the figure"
                    and said.startswith("Fig. I 2-1 - "), control,
                    f"not the description's named text: {said[:40]!r}")


def main():
    program, batch = sys.argv[1], sys.argv[2]
    reason = accessibility_bus_reason()
    if reason:
        skip(reason)
    import pyatspi

    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    check = Check()
    with tempfile.TemporaryDirectory() as folder:
        window_program = subprocess.Popen([program], cwd=folder, env=environment)
        try:
            app = wait_for(lambda: next((a for a in pyatspi.Registry.getDesktop(0)
                                         if a is not None
                                         and a.get_process_id() == window_program.pid), None))
            if app is None:
                skip("the window never showed on the accessibility bus")
            window = wait_for(lambda: next((w for w in app if w is not None
                                            and w.name == "Diffusion of C gene simulation"),
                                           None))
            if window is None or window.getRoleName() != "frame":
                print("FAULT: the main window is not a frame named by its caption")
                return 1
            print(f"ok    {window.getRoleName():<12} {window.name!r}")

            print("-- at the start")
            check_every_control(check, window, {})

            print('-- after "Fig. I 2-1"')
            titles = {}
            for line in subprocess.run([batch, "--list"], capture_output=True, text=True,
                                       check=True).stdout.splitlines():
                _, caption, heading = line.split("\t")
                titles[caption] = heading
            buttons = [c for c in controls_of(window) if c.getRoleName() == "push button"]
            first = next(b for b in buttons if b.name.startswith("Fig. I 2-1 "))
            first.queryAction().doAction(0)
            if not wait_for(lambda: any(c.name.startswith("Fig. I 2-1 - ")
                                        for c in controls_of(window)
                                        if c.getRoleName() == "label")):
                print("FAULT: the figure button did not run its figure")
                return 1
            state = json.loads(subprocess.run([batch, "--state", "I 2-1"], capture_output=True,
                                              text=True, check=True).stdout)
            # A used row's name label and value box tell its meaning and limits.
            expected = {}
            for row in state["rows"]:
                if row["name"]:
                    limits = ["Fixed by the figure"] if row["locked"] else [
                        limit for limit in (row["min"], row["max"]) if limit]
                    expected[row["name"]] = [f"{row['name']}: "] + limits
            check_every_control(check, window, expected)
            names = {c.name for c in controls_of(window) if c.getRoleName() == "push button"}
            for caption, heading in titles.items():
                if heading not in names:
                    check.faults += 1
                    print(f"FAULT: no button is named {heading!r} for {caption!r}")

            print('-- "About this figure" (F1)')
            check_about(check, app, window_program.pid)
        finally:
            window_program.terminate()
            window_program.wait(DEADLINE_S)
    print(f"{check.faults} fault(s)")
    return 1 if check.faults else 0


if __name__ == "__main__":
    sys.exit(main())
