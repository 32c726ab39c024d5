#!/usr/bin/env python3
"""Checks the layout of platform/ that README.md's Layout section describes.

Run as: tools/platform_layout.py [SOURCE_DIR]   (prints the include graph's
edges between folders with -v). Exits 1 and says why when:
  - the #include "..." lines of puzzle/, platform/ and screens/ make a loop;
  - two sources call each other, through the headers they include, by way of
    any number of others: a source that calls a function of another's header
    depends on it, and no source depends on itself that way;
  - puzzle/ includes anything outside itself (it is pure C++), or anything
    but the screens includes it;
  - an include runs upward or sideways: screens → kit, win32api; win32api's
    stand-ins (its back ends) → dialogs → kit; a subsystem's common code and
    headers include no back end's and no shared folder's, and the screens
    nothing below the headers of kit and win32api, nor a contract;
  - common code, the screens or puzzle/ include a system library's header
    (SDL, X11, fontconfig, iconv, libjpeg-turbo, Windows, Emscripten);
  - an include runs back up: a header of internal/ or of a shared folder
    includes its subsystem's common headers, which the code that includes it
    stands on;
  - a folder below a subsystem is neither its internal/, a back end that
    platform/CMakeLists.txt chooses, nor one of the shared folders below;
  - a file under platform/ carries a back-end suffix (the folder says it);
  - a header is not implemented by a file of its stem, beside it or in a
    back-end folder of its subsystem (the few without code are listed below);
  - a back end does not define every function its subsystem's contract
    declares (the back end's sources and the shared sources its CMake file
    lists count as its own).
"""
import pathlib
import re
import sys

SUBSYSTEMS = ("kit", "dialogs", "win32api")
RANK = {"kit": 0, "dialogs": 1, "win32api": 2}
# Folders of a subsystem that are neither its common code, its internal/ nor
# a back end: code that several back ends share. Back ends include them;
# they include no back end.
SHARED = {
    "kit": ("system_libraries",),  # over libraries of the system a back end is built on
    "win32api": ("our_dialogs",),  # the dialog calls where our dialog manager runs them
}
# Each subsystem's contract: the header that declares every function a back
# end of it provides. The Win32 calls' contract is the calls the screens make.
CONTRACTS = {
    "kit": "platform/kit/back_end.h",
    "dialogs": "platform/dialogs/dialog_window.h",
    "win32api": "platform/win32api/win32.h",
}
FOR_THE_SCREENS = {"platform/win32api/win32.h"}
# Headers with no source of their stem, and why.
NO_SOURCE = {
    "platform/kit/graphics.h": "gathers the kit's headers",
    "platform/kit/win32_types.h": "types and constants",
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s+<([^>]+)>", re.M)
# The system's libraries only back ends and shared folders speak to.
SYSTEM_LIBRARY = re.compile(r"(SDL2?/|SDL|X11/|fontconfig/|iconv\.h|jpeglib\.h|emscripten"
                            r"|windows\.h|windowsx\.h|wincodec\.h)")
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
# Words before a parenthesis that name no function.
NOT_FUNCTIONS = {"__declspec", "__attribute__", "alignas", "decltype", "sizeof", "noexcept",
                 "static_assert", "operator", "if", "for", "while", "switch", "return"}


def part_of(path):
    """(area, part) of a source path: area a subsystem or "screens"; part
    "common", "internal" or the name of the folder below the subsystem."""
    parts = pathlib.PurePosixPath(path).parts
    if parts[0] in ("screens", "puzzle"):
        return (parts[0], "common")
    if parts[0] != "platform" or len(parts) < 3 or parts[1] not in SUBSYSTEMS:
        return None
    if len(parts) == 3:
        return (parts[1], "common")
    return (parts[1], parts[2])


def kind_of(area, part):
    """"common", "internal", "shared" or "back end"."""
    if part in ("common", "internal"):
        return part
    return "shared" if part in SHARED.get(area, ()) else "back end"


def allowed(source, target):
    (area, part), (to_area, to_part) = source, target
    kind, to_kind = kind_of(area, part), kind_of(to_area, to_part)
    if area == "puzzle" or to_area == "puzzle":
        return to_area == "puzzle" and area in ("puzzle", "screens")
    if area == "screens":
        return to_area == "screens" or (to_area in ("kit", "win32api") and to_part == "common")
    if to_area == "screens" or RANK[to_area] > RANK[area]:
        return False
    if (area, part) == (to_area, to_part):
        return True
    if to_kind == "back end":
        # A back end includes its own headers and those of the back end of
        # the same name below it.
        return kind == "back end" and part == to_part
    if to_kind == "shared":
        return kind == "back end"
    if kind == "shared" and to_area == area and to_kind != "common" and to_kind != "internal":
        return False
    if area == "win32api" and to_area == "dialogs":
        return kind in ("back end", "shared")  # the stand-ins run the dialog manager
    return True  # down to common code and the internals serving the whole platform layer


def without_comments_and_strings(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r'R"(\w*)\((?:.|\n)*?\)\1"', '""', text)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(?:\\.|[^'\\\n])*'", "''", text)
    text = re.sub(r"//[^\n]*", " ", text)
    return re.sub(r"^\s*#(?:[^\n]*\\\n)*[^\n]*", " ", text, flags=re.M)


def matching(text, i, opening, closing):
    """The index after the bracket that closes the one at i."""
    depth = 0
    for j in range(i, len(text)):
        if text[j] == opening:
            depth += 1
        elif text[j] == closing:
            depth -= 1
            if depth == 0:
                return j + 1
    return len(text)


def statements(text):
    """The top-level statements of C++ text without comments: (head, has_body)
    for each declaration and each definition, looking into namespaces and
    extern "C" blocks but not into bodies."""
    result = []
    start = i = 0
    while i < len(text):
        c = text[i]
        if c == "(":
            i = matching(text, i, "(", ")")
            continue
        if c == ";":
            result.append((text[start:i].strip(), False))
            start = i = i + 1
            continue
        if c == "{":
            head = text[start:i].strip()
            end = matching(text, i, "{", "}")
            if re.match(r"(inline\s+)?namespace\b|extern\s*\"\"$", head):
                result.extend(statements(text[i + 1:end - 1]))
            else:
                result.append((head, True))
            start = i = end
            continue
        if c == "}":
            start = i = i + 1
            continue
        i += 1
    return result


def function_name(head):
    """The name of the function a statement declares or defines, or None."""
    if re.match(r"(using|typedef|return|static_assert|friend|template|enum|struct|class|union)\b",
                head):
        return None
    i = 0
    while i < len(head):
        if head[i] == "=":
            return None  # a variable with its value
        if head[i] == "(":
            words = IDENTIFIER.findall(head[:i])
            name = words[-1] if words and re.search(r"[\w>]\s*$", head[:i]) else None
            if name in NOT_FUNCTIONS:
                i = matching(head, i, "(", ")")
                continue
            if name is None or re.fullmatch(r"[A-Z0-9_]+", name):
                return None  # a macro, such as EM_JS
            return name
        i += 1
    return None


def functions(text, with_body):
    """Names of the functions declared (with_body False) or defined (True)."""
    names = set()
    for head, has_body in statements(without_comments_and_strings(text)):
        if has_body == with_body and not re.match(r"(inline|constexpr)\b", head):
            name = function_name(head)
            if name:
                names.add(name)
    return names


def sources_of_back_end(root, area, back_end):
    """The .cc files a back end builds: those of its folder and the shared
    ones its CMake file lists (../shared_folder/file.cc)."""
    folder = root / "platform" / area / back_end
    found = {p.relative_to(root).as_posix() for p in folder.rglob("*.cc")}
    cmake = folder / "CMakeLists.txt"
    if cmake.is_file():
        for shared, name in re.findall(r"\.\./(\w+)/(\w+\.cc)", cmake.read_text(encoding="utf-8")):
            found.add(f"platform/{area}/{shared}/{name}")
    return found


def chosen_back_ends(root):
    """{subsystem: back ends} as platform/CMakeLists.txt chooses them."""
    text = (root / "platform" / "CMakeLists.txt").read_text(encoding="utf-8")
    chosen = {area: set() for area in SUBSYSTEMS}
    for area, back_end in re.findall(r"set\((\w+)_back_end\s+(\w+)\)", text):
        if area in chosen:
            chosen[area].add(back_end)
    return chosen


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
    texts = {f: (root / f).read_text(encoding="utf-8") for f in files}
    faults = []
    graph = {f: [i for i in INCLUDE.findall(texts[f]) if (root / i).is_file()] for f in files}

    # Include loops: a depth-first search over the file graph.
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

    chosen = chosen_back_ends(root)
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
            elif (f.endswith(".h") and source[0] == target[0] and target[1] == "common"
                  and kind_of(*source) in ("internal", "shared")):
                faults.append(f"{f} includes {i}: back up from {source[1]}/ to the common "
                              "headers that stand on it")

    for f in files:
        part = part_of(f)
        if part is None or kind_of(*part) in ("back end", "shared"):
            continue
        for library in SYSTEM_INCLUDE.findall(texts[f]):
            if SYSTEM_LIBRARY.match(library):
                faults.append(f"{f} includes <{library}>: only back ends and shared folders "
                              "speak to the system's libraries")

    contracts = CONTRACTS
    for f, includes in graph.items():
        if f.startswith("screens/"):
            for i in includes:
                if i in contracts.values() and i not in FOR_THE_SCREENS:
                    faults.append(f"{f} includes {i}: a contract is for the platform layer")

    for f in files:
        part = part_of(f)
        if part and part[1] not in ("common", "internal") and kind_of(*part) == "back end" \
                and part[1] not in chosen[part[0]]:
            faults.append(f"{f}: platform/{part[0]}/{part[1]}/ is no back end "
                          "platform/CMakeLists.txt chooses, nor a shared folder")
        if f.startswith("platform/") and "-" in pathlib.PurePosixPath(f).name:
            faults.append(f"{f}: a back-end suffix; the back end's folder says it")

    sources = {f for f in files if f.endswith(".cc")}
    for h in files:
        if not h.startswith("platform/") or not h.endswith(".h") or h in NO_SOURCE \
                or h in contracts.values():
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

    # Sources that call each other: an edge from a source to each source that
    # defines a function it calls, declared by a header it includes.
    declared = {h: functions(texts[h], with_body=False) for h in files if h.endswith(".h")}
    defined = {s: functions(texts[s], with_body=True) for s in sources}
    definers = {}
    for s, names in defined.items():
        for name in names:
            definers.setdefault(name, set()).add(s)

    def headers_reached(f, seen=None):
        seen = set() if seen is None else seen
        for i in graph.get(f, []):
            if i not in seen:
                seen.add(i)
                headers_reached(i, seen)
        return seen

    # One build at a time: the common code with the back ends of one name.
    calls = {}
    for s in sources:
        words = set(IDENTIFIER.findall(without_comments_and_strings(texts[s])))
        offered = set().union(*(declared.get(h, set()) for h in headers_reached(s)))
        calls[s] = {name for name in words & offered} - defined[s]
    # Sources that reach each other, a strongly connected set of the call
    # graph of each build (Tarjan's algorithm).
    knots = set()
    for build in sorted(set().union(*chosen.values())):
        in_build = {s for s in sources if part_of(s) is None or part_of(s)[1] == build
                    or kind_of(*part_of(s)) != "back end"}
        callees = {s: sorted({t for name in calls[s] for t in definers.get(name, ())} & in_build)
                   for s in in_build}
        index, low, on_stack, order = {}, {}, set(), []

        def connect(s):
            index[s] = low[s] = len(index)
            order.append(s)
            on_stack.add(s)
            for t in callees[s]:
                if t not in index:
                    connect(t)
                    low[s] = min(low[s], low[t])
                elif t in on_stack:
                    low[s] = min(low[s], index[t])
            if low[s] == index[s]:
                knot = []
                while True:
                    t = order.pop()
                    on_stack.discard(t)
                    knot.append(t)
                    if t == s:
                        break
                if len(knot) > 1:
                    knots.add(tuple(sorted(knot)))

        for s in sorted(in_build):
            if s not in index:
                connect(s)
    for knot in sorted(knots):
        faults.append("sources call each other, through their headers: " + ", ".join(knot))

    # Each back end defines every function of its subsystem's contract. A
    # function the contract declares as the system's own (dllimport) is the
    # Windows back end's without a definition of ours.
    for area, contract in contracts.items():
        wanted = functions(texts[contract], with_body=False)
        systems_own = {name for name in wanted
                       if re.search(r"__declspec\s*\(\s*dllimport\s*\)[^;]*\b" + name + r"\s*\(",
                                    without_comments_and_strings(texts[contract]))}
        for back_end in sorted(chosen[area]):
            own = set().union(*(defined.get(s, set()) for s in sources_of_back_end(root, area,
                                                                                   back_end)))
            for name in sorted(wanted - own):
                if back_end == "win32" and name in systems_own:
                    continue
                faults.append(f"platform/{area}/{back_end}/ defines no {name}(), which "
                              f"{contract} asks of every back end")

    if verbose:
        for (a, b) in sorted(edges):
            if a != b:
                print(f"{'/'.join(a):20} → {'/'.join(b)}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print(f"platform layout: {len(files)} files, {sum(map(len, graph.values()))} includes, "
          "no loop, no circle, nothing upward, every contract kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
