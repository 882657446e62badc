#!/usr/bin/env python3
"""The layer check against a small tree: clean as written, and each kind of
fault, made by one change to it, reported once."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import check_layers  # noqa: E402

CLEAN_TREE = {
    "engine/io/CMakeLists.txt": "addon_module(engine_io)\n",
    "engine/io/log.h": "#pragma once\n#include <string>\n",
    "engine/core/CMakeLists.txt": "addon_module(engine_core DEPS engine_io)\n",
    "engine/core/world.h": '#pragma once\n#include "engine/io/log.h"\n',
    "engine/physics/CMakeLists.txt": "addon_module(engine_physics DEPS engine_core)\n",
    "engine/physics/collider.h": '#include "engine/core/world.h"\n',
    "engine/ui/CMakeLists.txt": "addon_module(engine_ui DEPS engine_core)\n",
    "engine/ui/rect.h": '#include "engine/core/world.h"\n',
    "platform/CMakeLists.txt": "addon_module(platform DEPS engine_core)\n",
    "platform/client.h": '#include "engine/core/world.h"\n',
    "settings/CMakeLists.txt": "addon_module(settings DEPS engine_core)\n",
    "settings/sound.h": '#include "engine/core/world.h"\n',
    "shell/CMakeLists.txt": "addon_module(shell DEPS platform engine_ui)\n",
    "shell/page.h": '#include "platform/client.h"\n#include "engine/ui/rect.h"\n',
    "catalogue/CMakeLists.txt": "# a comment (with brackets)\naddon_module(catalogue DEPS shell)\n",
    "catalogue/row.h": '#include "shell/page.h"\n',
    "catalogue/row.cpp": '#include "row.h"\n',
    "app/CMakeLists.txt": "addon_module(app DEPS\n  catalogue shell\n  SYSTEM_DEPS fmt::fmt TEST_DEPS engine_io)\n",
    "app/main/main.cpp": '#include "catalogue/row.h"\n#include "shell/page.h"\n#include <fmt/core.h>\n',
    "app/templates/rows_template.h": "#pragma once\n",
    "app/templates/rows_template.cpp": '#include "app/templates/rows_template.h"\n'
                                       '#include "catalogue/row.h"\n',
    "tests/app/main_test.cpp": '#include "app/main/main.cpp"\n#include "engine/io/log.h"\n'
                               '#include "tests/support/temp_dir.h"\n#include "tests/catalogue/row_fixture.h"\n',
    "tests/catalogue/row_fixture.h": '#include "catalogue/row.h"\n',
    "tests/support/CMakeLists.txt": "target_link_libraries(test_support PUBLIC engine_core GTest::gtest)\n",
    "tests/support/temp_dir.h": '#include "engine/core/world.h"\n',
    "bench/rows/CMakeLists.txt": "addon_bench(rows_bench DEPS catalogue)\ntarget_sources(rows_bench PRIVATE\n"
                                 "  ${CMAKE_SOURCE_DIR}/app/templates/rows_template.cpp)\n",
    "bench/rows/rows_bench.cpp": '#include "app/templates/rows_template.h"\n',
    "fuzz/CMakeLists.txt": "fuzz_target(log ${ROOT}/engine/io/log.cpp)\n",
    "fuzz/log_fuzz.cpp": '#include "engine/io/log.h"\n#include "fuzz_support.h"\n',
    "fuzz/fuzz_support.h": "#pragma once\n",
    "tools/stand_in/stand_in.cpp": "#include <cstdio>\n",
}

CYCLE = {"shell/CMakeLists.txt": "addon_module(shell DEPS platform engine_ui catalogue)\n",
         "shell/opener.cpp": '#include "catalogue/row.h"\n'}

# (fault, files changed from the clean tree, words the one report must contain)
FAULTS = [
    ("undeclared include",
     {"app/main/main.cpp": '#include "catalogue/row.h"\n#include "engine/ui/rect.h"\n#include "shell/page.h"\n'},
     ['app/main/main.cpp:2: includes "engine/ui/rect.h" of engine_ui, not in the DEPS of app']),
    ("transitive dependency only",
     {"catalogue/row.cpp": '#include "row.h"\n#include "platform/client.h"\n'},
     ["catalogue/row.cpp:2", "platform, not in the DEPS of catalogue"]),
    ("unused dependency",
     {"platform/CMakeLists.txt": "addon_module(platform DEPS engine_core engine_io)\n"},
     ["platform: DEPS names engine_io, but nothing of it is included"]),
    ("unknown dependency",
     {"engine/ui/CMakeLists.txt": "addon_module(engine_ui DEPS engine_core engine_gui)\n"},
     ["engine_ui: DEPS names engine_gui, which is no module"]),
    ("test include not linked",
     {"tests/catalogue/row_test.cpp": '#include "app/main/main.cpp"\n'},
     ["tests/catalogue/row_test.cpp:1", "of app, not in the TEST_DEPS of catalogue"]),
    ("unused test dependency",
     {"engine/ui/CMakeLists.txt": "addon_module(engine_ui DEPS engine_core TEST_DEPS shell)\n",
      "tests/engine/ui/rect_test.cpp": '#include "engine/ui/rect.h"\n'},
     ["engine_ui: TEST_DEPS names shell, but no test includes it"]),
    ("test dependency repeated",
     {"shell/CMakeLists.txt": "addon_module(shell DEPS platform engine_ui TEST_DEPS platform)\n",
      "tests/shell/page_test.cpp": '#include "platform/client.h"\n'},
     ["shell: TEST_DEPS repeats platform"]),
    ("test helper in a module",
     {"catalogue/row.cpp": '#include "row.h"\n#include "tests/catalogue/row_fixture.h"\n'},
     ['catalogue/row.cpp:2: catalogue includes the test helper "tests/catalogue/row_fixture.h"']),
    ("benchmark include not linked",
     {"bench/rows/rows_bench.cpp": '#include "app/templates/rows_template.h"\n#include "shell/page.h"\n'},
     ["bench/rows/rows_bench.cpp:2", "of shell, not in the DEPS of rows_bench"]),
    ("fuzz target includes what it does not compile",
     {"fuzz/log_fuzz.cpp": '#include "engine/core/world.h"\n'},
     ['fuzz/log_fuzz.cpp:1: includes "engine/core/world.h" of engine_core, not in the folders of the sources']),
    ("tool includes a module",
     {"tools/stand_in/stand_in.cpp": '#include "engine/io/log.h"\n'},
     ['tools/stand_in/stand_in.cpp:1: includes "engine/io/log.h" of engine_io, not in what a tool links']),
    ("upward between layers",
     {"platform/CMakeLists.txt": "addon_module(platform DEPS engine_core settings)\n",
      "platform/client.h": '#include "engine/core/world.h"\n#include "settings/sound.h"\n'},
     ["platform (platform) depends on settings of a higher layer (features)"]),
    ("upward between engine tiers",
     {"engine/physics/CMakeLists.txt": "addon_module(engine_physics DEPS engine_core engine_ui)\n",
      "engine/physics/collider.h": '#include "engine/core/world.h"\n#include "engine/ui/rect.h"\n'},
     ["engine_physics (engine tier 2) depends on engine_ui of a higher layer (engine tier 3)"]),
    ("cycle", CYCLE, ["cycle between modules: catalogue <-> shell"]),
    ("source outside every module",
     {"arena/ring.cpp": '#include "engine/core/world.h"\n'},
     ["arena/ring.cpp: belongs to no module"]),
    ("engine module in no tier",
     {"engine/gui/CMakeLists.txt": "addon_module(engine_gui DEPS engine_core)\n",
      "engine/gui/gui.h": '#include "engine/core/world.h"\n'},
     ["engine/gui: engine module engine_gui is in no engine tier"]),
]


def make_tree(root, changes):
    for path, text in {**CLEAN_TREE, **changes}.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write(text)


def problems(changes, known_exceptions=frozenset()):
    with tempfile.TemporaryDirectory() as root:
        make_tree(root, changes)
        return check_layers.run(root, set(known_exceptions)).problems


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        self.assertEqual(problems({}), [])

    def test_each_fault_is_reported_once(self):
        for fault, changes, words in FAULTS:
            with self.subTest(fault):
                found = problems(changes)
                self.assertEqual(len(found), 1, found)
                for word in words:
                    self.assertIn(word, found[0])

    def test_known_exceptions_are_tolerated_while_they_occur(self):
        self.assertEqual(problems(CYCLE, {("cycle", "catalogue shell")}), [])
        # A cycle that grows is a new finding.
        grown = {**CYCLE, "catalogue/CMakeLists.txt": "addon_module(catalogue DEPS shell app)\n",
                 "catalogue/row.cpp": '#include "row.h"\n#include "app/main/main.cpp"\n'}
        found = problems(grown, {("cycle", "catalogue shell")})
        self.assertTrue(any("cycle between modules: app <-> catalogue <-> shell" in p for p in found), found)

    def test_a_known_exception_that_no_longer_occurs_fails(self):
        found = problems({}, {("layer", "engine_physics engine_ui")})
        self.assertEqual(len(found), 1, found)
        self.assertIn("known exception (layer: engine_physics engine_ui) no longer occurs", found[0])


if __name__ == "__main__":
    unittest.main()
