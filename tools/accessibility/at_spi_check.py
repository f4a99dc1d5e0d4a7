"""The checks of at-spi-check.sh, run inside its session (see there)."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

failures = []


def fail(text):
    print("FAIL:", text)
    failures.append(text)


def nodes(root):
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        try:
            stack.extend(node[i] for i in range(node.childCount))
        except Exception:
            pass


def find(root, test, timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        for node in nodes(root):
            try:
                if test(node):
                    return node
            except Exception:
                pass
        time.sleep(0.3)
    return None


def press(node):
    """Does the node's first action; one that opens a modal box answers when it closes."""
    Atspi.set_timeout(800, 800)
    try:
        node.queryAction().doAction(0)
    except Exception:
        pass
    Atspi.set_timeout(-1, -1)
    time.sleep(0.8)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "120", *names], check=False)
    time.sleep(0.5)


desktop = pyatspi.Registry.getDesktop(0)
app = find(desktop, lambda n: n.getRole() == pyatspi.ROLE_APPLICATION and "orvantis" in n.name.lower(), 20)
if app is None:
    print("FAIL: the program is not in the accessibility tree")
    sys.exit(1)


def named(name, role=None):
    return lambda n: n.name == name and (role is None or n.getRole() == role)


# Player Setup: the preset for all players, then OK.
press(find(app, named("Player Setup", pyatspi.ROLE_MENU_ITEM)))
preset = find(app, named("Colour-Blind Safe Colours", pyatspi.ROLE_PUSH_BUTTON))
if preset is None:
    fail("Player Setup has no button named \"Colour-Blind Safe Colours\"")
else:
    press(preset)
    press(find(preset.parent, named("OK", pyatspi.ROLE_PUSH_BUTTON)))

# New Game on the built-in map, answered as the dialogs come.
press(find(app, named("New Game", pyatspi.ROLE_MENU_ITEM)))
press(find(app, named("OK", pyatspi.ROLE_PUSH_BUTTON)))
press(find(app, named("YES", pyatspi.ROLE_PUSH_BUTTON)))
# The human's placement prompt stays; a computer's passes within a step.
prompt = "Select territory for placing new armies"
panel = None
end = time.time() + 150
while time.time() < end and panel is None:
    panel = find(app, lambda n: n.name == prompt, 5)
    time.sleep(2.5)
    if panel is not None and panel.name != prompt:
        panel = None
if panel is None:
    fail("the status panel never announced \"%s\" for the human" % prompt)
window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Orvantis"],
                        capture_output=True, text=True).stdout.split()
if window:
    subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], check=False)
keys("Tab")
game_map = find(app, lambda n: n.name.startswith("Map: "), 10)
if game_map is None:
    fail("the map does not name the territory under the focus ring")
else:
    description = game_map.description
    first = game_map.name
    print("map:", first)
    print("description:", description)
    for part in ("Owner: ", "Armies: ", "bonus ", "reaches "):
        if part not in description:
            fail("the territory's description has no \"%s\"" % part)
    keys("Tab")
    after = find(app, lambda n: n.name.startswith("Map: ") and n.name != first, 5)
    if after is None:
        fail("a second Tab left the map's name unchanged")
subprocess.run(["import", "-window", "root", os.environ["SHOT"]], check=False)

# A set-up dialog: every control a screen reader reaches has its name.
press(find(app, named("Game Setup", pyatspi.ROLE_MENU_ITEM)))
dialog = find(app, lambda n: n.getRole() == pyatspi.ROLE_DIALOG and n.name == "Game Set-up", 10)
if dialog is None:
    fail("Game Setup did not open")
else:
    controls = [n for n in nodes(dialog) if n.getRole() in (
        pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
        pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON)]
    nameless = [n.getRoleName() for n in controls if not n.name.strip()]
    print("Game Setup: %d controls, %d without a name" % (len(controls), len(nameless)))
    if len(controls) < 5 or nameless:
        fail("Game Setup controls without names: %s" % nameless)
    keys("Escape")

print("all checks passed" if not failures else "%d checks failed" % len(failures))
sys.exit(1 if failures else 0)
