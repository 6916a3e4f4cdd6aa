"""Self-test for check-layering: runs the script on small fixture trees."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-layering")

# Every include here is allowed; the files under build*/ and third_party/
# break the rules and must be skipped.
CLEAN_TREE = {
    "engine/NumberText.h": "#pragma once\n#include <string>\n#include <quadmath.h>\n",
    "engine/NumberText.cpp": '#include "engine/NumberText.h"\n',
    "report/Report.h": '#include "engine/NumberText.h"\n',
    "buildingfile/Reader.cpp": "#include <engine/NumberText.h>\n",
    "export/Pdf.cpp": '#include "engine/NumberText.h"\n#include "report/Report.h"\n',
    "gui/InputWindow.cpp": '#include <QString>\n#include "buildingfile/Reader.h"\n'
                           '#include "resources/Icons.h"\n#include "gui/InputWindow.h"\n',
    "resources/Icons.h": "#include <QIcon>\n",
    "app/main.cpp": '#include <QApplication>\n#include "gui/InputWindow.h"\n',
    "cli/main.cpp": '#include "export/Pdf.h"\n#include "buildingfile/Reader.h"\n',
    "tests/engine/NumberTextTest.cpp": '#include "engine/NumberText.h"\n#include "cli/Args.h"\n',
    "gui/build-debug/moc_InputWindow.cpp": '#include "InputWindow.h"\n',
    "third_party/lib.cpp": '#include "lib.h"\n',
    "engine/notes.txt": '#include "report/Report.h"\n',
}
CLEAN_FILE_COUNT = 10


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


def run(root):
    proc = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
    return proc.returncode, proc.stdout.splitlines()


class CheckLayeringTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN_TREE)
            self.assertEqual(
                run(root),
                (0, [f"layering: {CLEAN_FILE_COUNT} files checked, no violations"]))

    def test_single_include_added_to_clean_tree(self):
        # (file, include line, expected violation or None if allowed);
        # the include always lands on line 3.
        cases = [
            ("engine/Foo.h", '#include "report/Report.h"',
             "engine/ may not include report/ (layer 2 above layer 1)"),
            ("report/X.cpp", '#  include "buildingfile/Reader.h"',
             "report/ may not include buildingfile/ (same layer 2)"),
            ("export/Svg.cpp", "#include <gui/InputWindow.h>",
             "export/ may not include gui/ (layer 5 above layer 3)"),
            ("export/Svg.cpp", '#include "buildingfile/Reader.h"',
             "export/ may not include buildingfile/ (not among its allowed folders)"),
            ("cli/Args.cpp", "#include <QString>",
             "Qt header <QString> in Qt-free cli/"),
            ("engine/Foo.cpp", "# include <QtCore/QString>",
             "Qt header <QtCore/QString> below the Qt layer"),
            ("report/X.cpp", "#include <qglobal.h>",
             "Qt header <qglobal.h> below the Qt layer"),
            ("gui/W.cpp", '#include "Foo.h"',
             'include "Foo.h" must name its folder'),
            ("gui/W.cpp", '#include "../engine/NumberText.h"',
             'include "../engine/NumberText.h" must not use a relative path'),
            ("gui/W.cpp", '#include "app/Main.h"',
             "gui/ may not include app/ (layer 6 above layer 5)"),
            ("app/Main.cpp", '#include "cli/Args.h"',
             "app/ may not include cli/ (same layer 6)"),
            ("report/Sheet.cpp", "TSheetTable Sheet(const IInputSource& grid);",
             "report/ makes outputs from the calculation record, "
             "not through the input port IInputSource"),
            ("gui/W.cpp", "int Count(const TTextSource& w);", None),
            ("gui/W.cpp", '#include "export/Pdf.h"', None),
            ("tests/gui/WTest.cpp", '#include "gui/InputWindow.h"', None),
            ("gui/W.cpp", '#include "ui_InputWindow.h"', None),
        ]
        for path, include, expected in cases:
            with self.subTest(path=path, include=include), \
                    tempfile.TemporaryDirectory() as root:
                write_tree(root, {**CLEAN_TREE, path: f"// a\n\n{include}\n"})
                if expected is None:
                    self.assertEqual(run(root)[0], 0)
                else:
                    self.assertEqual(run(root), (1, [f"{path}:3: {expected}"]))


if __name__ == "__main__":
    unittest.main()
