#!/usr/bin/env python3
"""tools/check-sources on small trees of its own: every include downward or within a floor passes,
and each include upward (core to features, domain to platform, platform to desktop, features to
desktop) fails, and so does an include sideways between two features, a preference written
outside the store, a screen that makes a colour or a size of its own or sizes an item by its
effective visibility, or a Text that shows data without naming its format."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-sources")

FILES = {
    "app/core/a/clock.h": "",
    "app/domain/d/day.h": '#include "app/core/a/clock.h"\n',
    "app/platform/window.h": '#include "app/core/a/clock.h"\n',
    "app/features/f/screen.h": '#include "app/platform/window.h"\n#include "app/domain/d/day.h"\n',
    "app/features/f/screen.cpp": '#include "app/features/f/screen.h"\n',
    "app/features/g/other.h": '#include "app/domain/d/day.h"\n',
    "app/desktop/shell.h": '#include "app/features/f/screen.h"\n',
    "app/main.cpp": '#include "app/desktop/shell.h"\n',
    # Sizes and colours from the theme; a hairline of 1 and the gallery's own colours pass.
    "app/features/f/Screen.qml": 'Rectangle {\n    anchors.margins: Theme.space4\n    border.width: 1\n'
                                 '    color: Theme.selectedFill\n    radius: Theme.radiusControl\n}\n',
    "app/shared_ui/gallery/Swatches.qml": 'Rectangle {\n    color: "#0f766e"\n    width: 40\n}\n',
    # Its own words need no format; data shows as plain text.
    "app/features/f/Label.qml": 'Column {\n    Text {\n        text: L10n.t("title")\n    }\n    Label {\n'
                                '        text: "Qibla"\n    }\n    Text {\n        text: vm.place\n'
                                '        textFormat: Text.PlainText\n    }\n}\n',
}
UPWARD = [
    ("app/core/a/clock.cpp", '#include "app/features/f/screen.h"\n'),
    ("app/core/a/clock.cpp", '#include "app/platform/window.h"\n'),
    ("app/domain/d/day.cpp", '#include "app/features/f/screen.h"\n'),
    ("app/domain/d/day.cpp", '#include "app/platform/window.h"\n'),
    ("app/platform/window.cpp", '#include "app/desktop/shell.h"\n'),
    ("app/features/f/screen.cpp", '#include "app/desktop/shell.h"\n'),
    ("app/features/f/screen.cpp", '#include "shell.h"\n'),  # a bare name counts too
]
SIDEWAYS = [
    ("app/features/g/other.cpp", '#include "app/features/f/screen.h"\n'),
    ("app/features/g/other.cpp", '#include "screen.h"\n'),
]
STRAY_WRITES = [
    ("app/features/f/screen.cpp", 'void f(PrefsStore& p) { p.setBool(QStringLiteral("stray"), true); }\n'),
    ("app/features/f/screen.cpp", 'void f() { prefs->setString(key, text); }\n'),
    ("app/desktop/shell.cpp", 'void f() { _prefs->remove(key); }\n'),
    ("app/core/a/clock.cpp", 'void f() { container.read(sharedPrefsProvider)->setInt(k, 1); }\n'),
]
OWN_COLOURS = [
    ("app/features/f/Screen.qml", 'Rectangle {\n    color: Qt.rgba(Theme.text.r, Theme.text.g, Theme.text.b, 0.6)\n}\n'),
    ("app/features/f/Screen.qml", 'Rectangle {\n    color: Qt.lighter(Theme.accent, 1.1)\n}\n'),
    ("app/features/f/Screen.qml", 'Text {\n    color: "#ffffff"\n}\n'),
]
BARE_SIZES = [
    ("app/features/f/Screen.qml", 'Item {\n    anchors.margins: 16\n}\n'),
    ("app/shared_ui/Chip.qml", 'Rectangle {\n    radius: 10\n}\n'),
    ("app/features/f/Row.qml", 'RowLayout {\n    Layout.preferredHeight: 48\n    spacing: 6\n}\n'),
    ("app/features/f/Box.qml", 'Rectangle {\n    border.width: 2\n}\n'),
]
GUESSED_FORMATS = [
    ("app/features/f/Label.qml", 'Text {\n    text: vm.locationLabel\n}\n'),
    ("app/features/f/Label.qml", 'Item {\n    Label {\n        text: L10n.t("in").replace("{p}", row.name)\n'
                                 '        width: parent.width\n    }\n}\n'),
    ("app/features/f/Label.qml", 'Item {\n    Text {\n        text: card.title +\n            " " + card.when\n'
                                 '        anchors { left: parent.left; textFormat: 1 }\n    }\n}\n'),
]
SHOWN_NUMBERS = [
    ("app/features/f/Count.qml", 'Text {\n    text: String(vm.count)\n    textFormat: Text.PlainText\n}\n'),
    ("app/features/f/Count.qml", 'Item {\n    Accessible.name: vm.count.toString() + " left"\n}\n'),
]
VISIBLE_SIZES = [
    ("app/features/f/Card.qml", 'Rectangle {\n    implicitHeight: visible ? column.implicitHeight + 28 : 0\n'
                                '    visible: vm.shown\n}\n'),
    ("app/features/f/Row.qml", 'Item {\n    Text {\n        width: visible ? implicitWidth : 0\n    }\n}\n'),
]
# A line height is a ratio and a shape of one element's own is named: neither is a bare size.
NAMED_SHAPES = {"app/features/f/Logo.qml": 'Item {\n    readonly property real logoSize: 104\n'
                                          '    height: logoSize\n    Text {\n        lineHeight: 1.5\n'
                                          '        text: "x"\n    }\n}\n'}
STORE_WRITES = {"app/core/storage/stored_value.cpp": "bool w(PrefsStore& p) { return p.setBool(k, true); }\n"}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout


# Each bad tree and the words its refusal must carry.
REFUSED = [(UPWARD, "a floor includes only what lies at or below it"),
           (SIDEWAYS, "a feature includes no other feature"),
           (STRAY_WRITES, "writes a preference outside the store"),
           (OWN_COLOURS, "makes a colour of its own"),
           (BARE_SIZES, "to a bare"),
           (GUESSED_FORMATS, "without a textFormat"),
           (SHOWN_NUMBERS, "in digits of its own"),
           (VISIBLE_SIZES, "by its effective visibility")]


def main():
    failures = []
    for extra, what in (({}, "a tree of downward includes"), (STORE_WRITES, "a write inside the store"),
                        (NAMED_SHAPES, "a line height and a named shape")):
        code, out = run({**FILES, **extra})
        if code != 0:
            failures.append("%s was refused:\n%s" % (what, out))
    cases = 3
    for bad, words in REFUSED:
        for path, text in bad:
            cases += 1
            code, out = run({**FILES, path: text})
            if code == 0 or words not in out:
                failures.append("%s with %s passed" % (path, text.strip()))
    for f in failures:
        print("FAIL: " + f)
    print("check-sources: %d cases, %d failed" % (cases, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
