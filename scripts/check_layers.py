#!/usr/bin/env python3
"""Holds the code to the module graph the build declares.

Every folder whose CMakeLists.txt calls `addon_module(NAME DEPS ... TEST_DEPS ...)`
is a module; its subfolders without a CMakeLists.txt of their own (app/main)
belong to it. The check reads every `#include` of the tree and
fails when:

  undeclared  a module includes another module it does not list in DEPS;
              a dependency counts only when it is declared directly (a module
              that includes engine/io names engine_io, even when a module it
              declares already brings engine_io along);
  unused      a module lists in DEPS (or in TEST_DEPS) a module nothing of it
              includes;
  layer       a module depends on a module of a higher layer;
  cycle       modules depend on each other in a loop;
  test helper a module includes a file under tests/;
  orphan      a source file belongs to no module, benchmark, fuzz target or tool.

Layers, low to high: the engine (in tiers of its own, see ENGINE_TIERS),
platform/, the features (shell, catalogue, install, ads, settings, gameplay and
their subfolders), the demonstrations (arena/, demo/), app/. A module may use its own layer and the ones
below. bench/, tests/, fuzz/ and tools/ stand outside the layering, but what
they include must be covered by what they link, directly:
  - a module's tests (tests/<module folder>/, not recursive) by the module,
    its DEPS, its TEST_DEPS and test_support;
  - tests/support/ by what `target_link_libraries(test_support ...)` names;
  - a benchmark folder by its `addon_bench(NAME DEPS ...)` and by the folders
    of the sources it compiles in itself (`target_sources`);
  - fuzz/ by the folders of the sources its CMakeLists.txt compiles;
  - tools/ by nothing: the tools link no module.
Outside libraries (SDL, nlohmann_json, fmt, GoogleTest) are not checked.
KNOWN_EXCEPTIONS names the findings that are tolerated for now.

Usage: check_layers.py [ROOT]   (default: the repository holding this script)
"""

import os
import re
import sys
from collections import defaultdict

# The engine's own tiers, low to high: the foundation, the object model, the
# services built on objects, the interface, and what draws and drives it all.
ENGINE_TIERS = [
    ["engine_io"],
    ["engine_core", "engine_files"],
    ["engine_schedule", "engine_tasks", "engine_tween", "engine_di", "engine_localisation",
     "engine_audio", "engine_web", "engine_physics", "engine_navigation", "engine_animation",
     "engine_introspection"],
    ["engine_ui"],
    ["engine_render", "engine_world_render", "engine_runner"],
]
FEATURE_FOLDERS = ["shell", "catalogue", "install", "ads", "settings", "gameplay"]

# Findings that are known and wait for a change of their own; nothing else may
# be added here. The check fails when one of them no longer occurs, so the
# list never outlives the fault.
KNOWN_EXCEPTIONS = set()

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")
SKIPPED_FOLDERS = {".git", "build", "assets", "docs", "packaging", "tests", "bench", "fuzz", "tools"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def calls(text, function):
    """The argument lists of every `function(...)` call in a CMake file."""
    found = []
    for match in re.finditer(r"\b" + function + r"\s*\(([^)]*)\)", re.sub(r"#[^\n]*", "", text)):
        found.append(match.group(1).split())
    return found


def keyword_lists(args, keywords):
    lists = {k: [] for k in keywords}
    current = None
    for arg in args:
        if arg in keywords:
            current = arg
        elif current:
            lists[current].append(arg)
    return lists


def subfolders(root, folder):
    base = os.path.join(root, folder)
    if not os.path.isdir(base):
        return []
    return sorted(d for d in os.listdir(base) if os.path.isdir(os.path.join(base, d)))


def source_files(root, folder, recursive, exclude=()):
    base = os.path.join(root, folder)
    if not os.path.isdir(base):
        return []
    found = []
    for dirpath, dirnames, filenames in os.walk(base):
        rel_dir = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames
                             if recursive and os.path.normpath(os.path.join(rel_dir, d)) not in exclude)
        found += [os.path.normpath(os.path.join(rel_dir, f)) for f in sorted(filenames)
                  if f.endswith(SOURCE_SUFFIXES)]
    return found


class Unit:
    """Files checked together against one set of allowed modules."""

    def __init__(self, name, files, deps, covered_folders=(), declares="DEPS", owner=None, implicit=(),
                 links=None):
        self.name, self.files, self.deps = name, files, list(deps)
        self.covered_folders, self.declares = set(covered_folders), declares
        # The module whose files these are (a module's tests use it freely)
        # and what the unit links without declaring it.
        self.owner, self.implicit = owner or name, list(implicit)
        self.links = links or "the %s of %s" % (declares, self.owner)


class Tree:
    def __init__(self, root):
        self.root = root
        self.modules = {}      # name -> {"dir", "deps", "test_deps"}
        self.problems = []
        self._find_modules()
        self.by_folder = {m["dir"]: name for name, m in self.modules.items()}

    def _find_modules(self):
        for dirpath, dirnames, filenames in os.walk(self.root):
            rel = os.path.normpath(os.path.relpath(dirpath, self.root))
            dirnames[:] = sorted(d for d in dirnames
                                 if not (rel == "." and d in SKIPPED_FOLDERS) and not d.startswith("."))
            if "CMakeLists.txt" not in filenames or rel == ".":
                continue
            for args in calls(read(os.path.join(dirpath, "CMakeLists.txt")), "addon_module"):
                lists = keyword_lists(args[1:], ("DEPS", "SYSTEM_DEPS", "TEST_DEPS"))
                self.modules[args[0]] = {"dir": rel, "deps": lists["DEPS"], "test_deps": lists["TEST_DEPS"]}

    def layer(self, name):
        """(rank, label) of a module; None for one outside the layering."""
        folder = self.modules[name]["dir"]
        top = folder.split(os.sep)[0]
        for tier, members in enumerate(ENGINE_TIERS):
            if name in members:
                return tier, "engine tier %d" % tier
        ranks = {"platform": 10, "arena": 30, "demo": 30, "app": 40, **{f: 20 for f in FEATURE_FOLDERS}}
        if top in ranks:
            return ranks[top], top if top in ("platform", "app") else "demos" if ranks[top] == 30 else "features"
        if top == "engine":
            self.problems.append("%s: engine module %s is in no engine tier: add it to ENGINE_TIERS in %s"
                                 % (folder, name, "scripts/check_layers.py"))
        else:
            self.problems.append("%s: module %s is in no layer" % (folder, name))
        return None

    def owner(self, path):
        """The module a project path belongs to, with whether it is a test helper."""
        parts = path.split(os.sep)
        is_test = parts[0] == "tests"
        if is_test and len(parts) > 1 and parts[1] == "support":
            return "test_support", True
        if is_test:
            parts = parts[1:]
        folder = os.sep.join(parts[:-1])
        if is_test:
            return self.by_folder.get(folder), True
        while folder:
            if folder in self.by_folder:
                return self.by_folder[folder], False
            folder = os.path.dirname(folder)
        return None, False

    def includes(self, path):
        """(line number, included project path) of every include of a file."""
        found = []
        for number, line in enumerate(read(os.path.join(self.root, path)).splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            for candidate in (os.path.join(os.path.dirname(path), match.group(1)), match.group(1)):
                candidate = os.path.normpath(candidate)
                if os.path.isfile(os.path.join(self.root, candidate)):
                    found.append((number, candidate))
                    break
        return found


def module_units(tree):
    units = []
    for name, module in sorted(tree.modules.items()):
        nested = {m["dir"] for m in tree.modules.values() if m["dir"] != module["dir"]}
        units.append(Unit(name, source_files(tree.root, module["dir"], True, nested), module["deps"]))
        tests = source_files(tree.root, os.path.join("tests", module["dir"]), False)
        if tests:
            units.append(Unit("the tests of " + name, tests, module["test_deps"], declares="TEST_DEPS",
                              owner=name, implicit=["test_support"] + module["deps"]))
    return units


def outside_units(tree):
    """tests/support, the benchmarks, fuzz/ and tools/, each with what it links."""
    root, units = tree.root, []
    support = os.path.join(root, "tests", "support", "CMakeLists.txt")
    if os.path.isfile(support):
        linked = [a for args in calls(read(support), "target_link_libraries") if args[0] == "test_support"
                  for a in args[1:] if a in tree.modules]
        units.append(Unit("test_support", source_files(root, "tests/support", False), linked))
    for folder in subfolders(root, "bench"):
        lists = os.path.join(root, "bench", folder, "CMakeLists.txt")
        if not os.path.isfile(lists):
            continue
        text = read(lists)
        compiled = re.findall(r"\$\{CMAKE_SOURCE_DIR\}/(\S+\.cpp)", text)
        for args in calls(text, "addon_bench"):
            units.append(Unit(args[0], source_files(root, os.path.join("bench", folder), True) + compiled,
                              keyword_lists(args[1:], ("DEPS",))["DEPS"],
                              {os.path.dirname(c) for c in compiled}))
    fuzz = os.path.join(root, "fuzz", "CMakeLists.txt")
    if os.path.isfile(fuzz):
        compiled = re.findall(r"\$\{ROOT\}/(\S+\.cpp)", read(fuzz))
        units.append(Unit("fuzz", source_files(root, "fuzz", False), [],
                          {os.path.dirname(c) for c in compiled} | {"fuzz"},
                          links="the folders of the sources fuzz/CMakeLists.txt compiles"))
    for folder in subfolders(root, "tools"):
        files = source_files(root, os.path.join("tools", folder), True)
        if files:
            units.append(Unit("tools/" + folder, files, [], {os.path.join("tools", folder)},
                              links="what a tool links: no module"))
    return units


def check_unit(tree, unit, edges):
    """Reports includes not covered by the unit's links and links nothing uses."""
    is_module = unit.name in tree.modules
    own = unit.owner
    allowed = set(unit.deps) | set(unit.implicit) | {own}
    used = set()
    for path in unit.files:
        for number, included in tree.includes(path):
            if os.path.dirname(included) in unit.covered_folders:
                continue
            target, is_test_helper = tree.owner(included)
            where = "%s:%d" % (path, number)
            if is_module and is_test_helper:
                tree.problems.append('%s: %s includes the test helper "%s"' % (where, unit.name, included))
                continue
            if target is None:
                tree.problems.append('%s: %s includes "%s", which belongs to no module it links'
                                     % (where, unit.name, included))
                continue
            used.add(target)
            if target not in allowed:
                tree.problems.append('%s: includes "%s" of %s, not in %s'
                                     % (where, included, target, unit.links))
                allowed.add(target)  # one report per missing dependency
            if is_module and target != own:
                edges[own].add(target)
    for dep in unit.deps:
        if dep not in tree.modules and dep != "test_support":
            tree.problems.append("%s: %s names %s, which is no module" % (own, unit.declares, dep))
        elif dep not in used:
            tree.problems.append("%s: %s names %s, but %s" % (own, unit.declares, dep, "no test includes it"
                                 if unit.declares == "TEST_DEPS" else "nothing of it is included"))
        elif unit.declares == "TEST_DEPS" and dep in unit.implicit:
            tree.problems.append("%s: TEST_DEPS repeats %s, which its DEPS already name" % (own, dep))
    if is_module:
        edges[own].update(d for d in unit.deps if d in tree.modules)


def check_layers(tree, edges, findings):
    layers = {name: tree.layer(name) for name in sorted(tree.modules)}
    for name in sorted(edges):
        mine = layers[name]
        for dep in sorted(edges[name]):
            theirs = layers[dep]
            if mine and theirs and theirs[0] > mine[0]:
                findings.append((("layer", name + " " + dep), "%s (%s) depends on %s of a higher layer (%s)"
                                 % (name, mine[1], dep, theirs[1])))


def check_cycles(edges, findings):
    """Tarjan's strongly connected components: every one larger than a module is a cycle."""
    index, low, stack, on_stack, counter = {}, {}, [], set(), [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for dep in sorted(edges.get(node, ())):
            if dep not in index:
                visit(dep)
                low[node] = min(low[node], low[dep])
            elif dep in on_stack:
                low[node] = min(low[node], index[dep])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                members = sorted(component)
                findings.append((("cycle", " ".join(members)),
                                 "cycle between modules: " + " <-> ".join(members)))

    for node in sorted(edges):
        if node not in index:
            visit(node)


def run(root, known_exceptions=KNOWN_EXCEPTIONS):
    tree = Tree(root)
    edges = defaultdict(set)
    checked = set()
    for unit in module_units(tree) + outside_units(tree):
        check_unit(tree, unit, edges)
        checked.update(unit.files)
    for path in source_files(root, ".", True, {".git", "build"}):
        if path not in checked:
            tree.problems.append("%s: belongs to no module, benchmark, fuzz target or tool" % path)
    findings = []
    check_layers(tree, edges, findings)
    check_cycles(edges, findings)
    seen = set()
    for key, message in findings:
        seen.add(key)
        if key not in known_exceptions:
            tree.problems.append(message)
    for kind, what in sorted(known_exceptions - seen):
        tree.problems.append("known exception (%s: %s) no longer occurs: remove it from %s"
                             % (kind, what, "KNOWN_EXCEPTIONS"))
    return tree


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    tree = run(os.path.abspath(root))
    for problem in tree.problems:
        print("layers: " + problem)
    if tree.problems:
        print("layers: %d problem(s); the rules are at the top of scripts/check_layers.py"
              % len(tree.problems))
        return 1
    print("layers: %d modules, dependencies exact, no upward step, no cycle (%d known exceptions)"
          % (len(tree.modules), len(KNOWN_EXCEPTIONS)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
