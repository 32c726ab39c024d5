#!/usr/bin/env python3
"""Checks the layout of platform/ that README.md's Layout section describes.

Run as: tools/platform_layout.py [SOURCE_DIR]   (prints the include graph's
edges between folders with -v). Exits 1 and says why when:
  - the #include "..." lines of puzzle/, platform/ and screens/ make a loop;
  - puzzle/ includes anything outside itself (it is pure C++), or anything
    but the screens includes it;
  - an include runs upward or sideways: screens → kit, win32api; win32api's
    stand-ins (its back ends) → dialogs → kit; a subsystem's common code and
    headers include no back end's, and the screens nothing below the headers
    of kit and win32api;
  - a file under platform/ carries a back-end suffix (the folder says it);
  - a header is not implemented by a file of its stem, beside it or in a
    back-end folder of its subsystem (the few without code are listed below).
"""
import pathlib
import re
import sys

SUBSYSTEMS = ("kit", "dialogs", "win32api")
# Headers with no source of their stem, and why.
NO_SOURCE = {
    "platform/kit/graphics.h": "gathers the kit's headers",
    "platform/kit/win32_types.h": "types and constants",
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def part_of(path):
    """(area, part) of a source path: area a subsystem or "screens"; part
    "common", "internal" or the back end's folder name."""
    parts = pathlib.PurePosixPath(path).parts
    if parts[0] in ("screens", "puzzle"):
        return (parts[0], "common")
    if parts[0] != "platform" or len(parts) < 3 or parts[1] not in SUBSYSTEMS:
        return None
    if len(parts) == 3:
        return (parts[1], "common")
    return (parts[1], parts[2])


# Folders of a subsystem that are neither its common code nor a back end:
# code that several back ends share, over system libraries or our own
# dialog manager. Back ends include them; they include no back end.
SHARED = {"kit": ("system_libraries",), "win32api": ("our_dialogs",)}


def allowed(source, target):
    (area, part), (to_area, to_part) = source, target
    if to_part in SHARED.get(to_area, ()):
        # Shared code serves the back ends, its own subsystem's and those above.
        if area == to_area and part == to_part:
            return True
        back_end = part not in ("common", "internal") and part not in SHARED.get(area, ())
        rank = {"kit": 0, "dialogs": 1, "win32api": 2}
        return back_end and rank.get(to_area, 0) <= rank.get(area, 0)
    if part in SHARED.get(area, ()):
        # Shared code stands on common code only, never on one back end.
        part = "internal" if to_area == area else part
        if to_part not in ("common", "internal"):
            return False
    to_back_end = to_part not in ("common", "internal")
    if area == "puzzle" or to_area == "puzzle":
        return to_area == "puzzle" and area in ("puzzle", "screens")
    if area == "screens":
        return to_area == "screens" or (to_area in ("kit", "win32api") and to_part == "common")
    if to_area == "screens":
        return False
    back_end = part not in ("common", "internal")
    if to_back_end and not (back_end and (to_area != area or to_part == part)):
        # Only back ends include back ends: their own, or a lower subsystem's.
        return False
    rank = {"kit": 0, "dialogs": 1, "win32api": 2}
    if to_area == area:
        return True
    if rank[to_area] > rank[area]:
        return False
    if area == "win32api" and to_area == "dialogs":
        return back_end  # the stand-ins run the dialog manager
    return True  # down to the kit, its internals serving the whole platform layer


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    verbose = "-v" in sys.argv[1:]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent)
    files = sorted(
        p.relative_to(root).as_posix()
        for d in ("puzzle", "platform", "screens")
        for p in (root / d).rglob("*")
        if p.suffix in (".h", ".cc")
    )
    faults = []
    graph = {}
    for f in files:
        text = (root / f).read_text(encoding="utf-8")
        graph[f] = [i for i in INCLUDE.findall(text) if (root / i).is_file()]

    # Loops: a depth-first search over the file graph.
    state = {}
    stack = []

    def visit(f):
        state[f] = "open"
        stack.append(f)
        for g in graph.get(f, []):
            if state.get(g) == "open":
                faults.append("include loop: " + " → ".join(stack[stack.index(g):] + [g]))
            elif g not in state and g in graph:
                visit(g)
        stack.pop()
        state[f] = "done"

    for f in files:
        if f not in state:
            visit(f)

    edges = set()
    for f, includes in graph.items():
        source = part_of(f)
        for i in includes:
            target = part_of(i)
            if source is None or target is None:
                continue
            edges.add((source, target))
            if not allowed(source, target):
                faults.append(f"{f} includes {i}: {'/'.join(source)} → {'/'.join(target)}")

    for f in files:
        if f.startswith("platform/") and "-" in pathlib.PurePosixPath(f).name:
            faults.append(f"{f}: a back-end suffix; the back end's folder says it")

    sources = {f for f in files if f.endswith(".cc")}
    for h in files:
        if not h.startswith("platform/") or not h.endswith(".h") or h in NO_SOURCE:
            continue
        path = pathlib.PurePosixPath(h)
        stem = path.stem
        area, part = part_of(h)
        subsystem = f"platform/{area}"
        if (path.parent / f"{stem}.cc").as_posix() in sources:
            continue
        # A common or internal header may be implemented by each back end.
        if part in ("common", "internal") and any(
            s.startswith(subsystem + "/") and pathlib.PurePosixPath(s).name == f"{stem}.cc"
            and part_of(s)[1] not in ("common", "internal")
            for s in sources
        ):
            continue
        faults.append(f"{h}: no {stem}.cc beside it or in a back end of {subsystem}")

    if verbose:
        for (a, b) in sorted(edges):
            if a != b:
                print(f"{'/'.join(a):20} → {'/'.join(b)}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print(f"platform layout: {len(files)} files, {sum(map(len, graph.values()))} includes, "
          "no loop, nothing upward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
