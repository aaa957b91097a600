#!/usr/bin/env python3
"""A message balloon as a screen reader on Linux reads it, through AT-SPI.

Runs the wisplet tool with Qt's AT-SPI bridge on, finds its balloon on the
accessibility bus, checks that it is a dialog named by its title with push
buttons named by their captions, each with a Press action, and answers the
balloon by pressing No through AT-SPI, as a reader's user would.

    atspi_message.py WISPLET_TOOL

Needs a session bus (dbus-run-session), an X display and pyatspi.
"""

import os
import subprocess
import sys
import time

import pyatspi

TITLE = "Unsaved work"
PROMPT = "Save the changes?"
CAPTIONS = ["Yes", "No", "Cancel"]
# How long the balloon may take to appear on the bus of a loaded machine;
# the wait ends as soon as it is there.
APPEAR_WITHIN_S = 60
ANSWER_WITHIN_S = 60


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:   # an application that left while we looked
            continue
    return None


def find_balloon(pid):
    """The tool's top-level accessible that shows the prompt, or None."""
    app = application_of(pid)
    if app is None:
        return None
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is None:
            continue
        texts = [window.name, window.description] + [d.name for d in descendants(window)]
        if TITLE in texts or PROMPT in texts:
            return window
    return None


def main():
    if len(sys.argv) != 2:
        fail("usage: atspi_message.py WISPLET_TOOL")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    tool = subprocess.Popen([sys.argv[1], "msg", PROMPT, "--title", TITLE, "--buttons", "yesnocancel"],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        deadline = time.monotonic() + APPEAR_WITHIN_S
        balloon = None
        while balloon is None:
            if tool.poll() is not None:
                fail("the tool ended before its balloon was seen: " + tool.stderr.read())
            if time.monotonic() > deadline:
                fail("no balloon of the tool on the accessibility bus")
            balloon = find_balloon(tool.pid)
            if balloon is None:
                time.sleep(0.1)

        role = balloon.getRoleName()
        print("balloon: %s %r, description %r" % (role, balloon.name, balloon.description))
        if role != "dialog" or balloon.name != TITLE:
            fail("the balloon reads as %s %r, not as dialog %r" % (role, balloon.name, TITLE))
        if balloon.description != PROMPT:
            fail("its description is %r, not the message %r" % (balloon.description, PROMPT))

        buttons = [d for d in descendants(balloon)
                   if d.getRoleName() == "push button" and d.getState().contains(pyatspi.STATE_VISIBLE)]
        names = [b.name for b in buttons]
        print("buttons: %r" % names)
        if names != CAPTIONS:
            fail("the push buttons read %r, not %r" % (names, CAPTIONS))
        presses = {}
        for button in buttons:
            action = button.queryAction()
            offered = [action.getName(i) for i in range(action.nActions)]
            if "Press" not in offered:
                fail("button %r offers %r, no Press" % (button.name, offered))
            presses[button.name] = (action, offered.index("Press"))

        action, index = presses["No"]
        action.doAction(index)
        try:
            out, err = tool.communicate(timeout=ANSWER_WITHIN_S)
        except subprocess.TimeoutExpired:
            fail("pressing No through AT-SPI did not end the balloon")
        print("tool: exit %d, printed %r" % (tool.returncode, out))
        # No: the button's word, and the exit status of a negative answer.
        if out != "no\n" or tool.returncode != 1:
            fail("the tool ended with %d and printed %r (stderr %r), not 1 and 'no'" % (tool.returncode, out, err))
    finally:
        if tool.poll() is None:
            tool.kill()
            tool.wait()
    print("ok")


if __name__ == "__main__":
    main()
