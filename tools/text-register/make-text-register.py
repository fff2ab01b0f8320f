#!/usr/bin/env python3
"""The register of text ids: every id the client's code asks the language table for, with each
place that asks for it (file and function), how many arguments that caller fills ("@0".."@n"),
and what the game means by it there.

    make-text-register.py            writes assets/config/text-register.tsv anew
    make-text-register.py --check    fails (exit 1) when the register is not what the code asks for
                                     (an id asked for and not registered, a registered caller that
                                     no longer asks) or when an id's words and its callers'
                                     arguments disagree; writes nothing
    make-text-register.py --words    prints the register with each id's words beside it
    make-text-register.py --shared   prints the callers of each shared id (below) with its words and
                                     the reading the shared-text list gives, "(unread)" where none

A text shown in more than one place (an id with two or more callers) is read in each of them:
tools/text-register/shared-texts.tsv gives, by id, file and function, how its words read where that
caller shows them (what the player sees there and that the words say it; a count read with 1, 0 and
a large number). --check fails on a caller of a shared id without a reading there, and on a
reading for a caller that no longer shows the id or for an id no longer shared.

The register's columns: id, file (under src/), function, args (the number of arguments the caller
fills; "?" when the code does not say, as for an argument list made elsewhere), meaning. The
meanings are written in tools/text-register/meanings.tsv, by id and calling function ("*": every
caller of the id); where it has none, the register names the use the calling code makes of the text
(an error notice's message, a button's label) when it can tell. The words are not in the register:
they are the language table's (assets/config/language_tw.xml), shown by --words.

The lookups are those of the language-table test: GlobalLanguageStr::getLanguageStr and getStr,
the game's `text(id, ...)` (global/LanguageText.h) in the files that include it, the texts lent to
the utilities below the game (`Tools::s_languageText(id, fallback)`), a file's own
one-line helpers that forward to them, and its local helper lambdas that hand their first (int)
parameter to one of them; the ids the code keeps elsewhere are listed, with what they
are for, in global/TextIdsNotInLookups.h.

The placeholder check: each caller that fills N positional arguments needs words holding "@0" up
to "@N-1" and no higher "@" number; a caller that passes one object fills its keys ("@date",
"@uname") instead, and is taken so when the words hold keyed placeholders and no numbered one.
"""

import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HEADER = ["id", "file", "function", "args", "meaning"]

HELPER = re.compile(
    r"(\w+)\s*(?:=\s*\[[^\]]*\])?\s*\(\s*(?:std::int32_t|int|const\s+(?:platform::)?Value\s*&)\s*\w*[^)]*\)\s*"
    r"(?:->\s*[\w:]+\s*)?\{\s*return\s+[\w:]*(?:GlobalLanguageStr::get(?:LanguageStr|Str)\(|s_languageText\b)")
# A local helper of more lines that hands its first parameter, an id, to a lookup:
# `auto button = [this](int label, const char* name) { ... text(label) ... };`.
LAMBDA_HELPER = re.compile(
    r"auto\s+(\w+)\s*=\s*\[[^\]]*\]\s*\(\s*(?:const\s+)?(?:std::int32_t|int)\s+(\w+)[^)]*\)\s*(?:mutable\s*)?"
    r"(?:->\s*[\w:<>]+\s*)?\{")
DECLARATION = re.compile(r"^\s*(const\s+)?(platform::)?(Value|int|std::int32_t|std::string)\s*&?\s+\w")
LITERAL = re.compile(r'"([^"]*)"|\b(\d{3,6})\b')
FUNCTION_HEAD = re.compile(
    r"(~?[A-Za-z_][\w:~]*(?:<[^<>]*>)?)\s*\((?:[^()]|\([^()]*\))*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?"
    r"(?:final\s*)?(?:->\s*[\w:<>&*,\s]+)?\s*(?::[^{;]*)?$", re.S)
CLASS_HEAD = re.compile(r"\b(?:class|struct)\s+(\w+)[^;(){}]*$", re.S)
NOT_FUNCTIONS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "requires"}
# The calls whose argument a text is, by the argument's place (None: any), and what the text is to
# them, for the meaning column.
KNOWN_USES = [
    (r"popError|showError", 0, "the message of an error notice"),
    (r"popAlert|showAlert|alert|confirm|ask", 0, "the title of an alert dialog"),
    (r"popAlert|showAlert|alert|confirm|ask", 1, "the message of an alert dialog"),
    (r"showAlert", None, "a button of an alert dialog"),
    (r"popAward|showAward", 1, "the message of an award notice"),
    (r"setPopPanelBg", 0, "the title of a pop-up panel"),
    (r"setHeaderFun", 0, "the title of a screen's header"),
    (r"setTips|tips|tipsOS_ios|popTip|showTip", None, "a passing tip"),
    (r"createButton\w*|makeButton|rowButton|button|setFunBtnUI|btnEnable", None, "a button's label"),
    (r"\w*[Tt]itle", None, "a title"),
]

# The shared dialogs, by the function that opens them, named in the meaning column before the use.
DIALOGS = {
    "GlobalFunction::popErrorCoin": "the coins-short dialog",
    "GlobalFunction::popAvatarLen": "the hero-bag-full dialog",
    "GlobalFunction::popEquipFull": "the equipment-bag-full dialog",
    "GlobalFunction::checkFirendsLen": "the friend-list-full dialog",
    "GlobalFunction::check_vip_gotoShop": "the VIP-level-short dialog",
    "GlobalFunction::popBuyVIP": "the VIP purchase dialog",
    "addLen": "the hero-bag expansion offer",
}


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def blank_comments(s):
    """The source with its comments blanked (positions kept); strings stay."""
    out = list(s)
    i, n = 0, len(s)
    while i < n:
        c = s[i]
        if c == '"' or c == "'":
            if c == '"' and i > 0 and s[i - 1] == "R" and s[i + 1:i + 2] != "":
                m = re.match(r'R"([^(\s]*)\(', s[i - 1:])
                if m:
                    end = s.find(")" + m.group(1) + '"', i)
                    i = n if end < 0 else end + len(m.group(1)) + 2
                    continue
            j = i + 1
            while j < n and s[j] != c and s[j] != "\n":
                j += 2 if s[j] == "\\" else 1
            i = j + 1
        elif s.startswith("//", i):
            j = s.find("\n", i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = " "
            i = j
        elif s.startswith("/*", i):
            j = s.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
        else:
            i += 1
    return "".join(out)


def blank_strings(s):
    """Comments already blanked: the strings' insides blanked too, for counting brackets."""
    return re.sub(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', lambda m: '"' + " " * (len(m.group(0)) - 2) + '"', s)


def arguments(s, open_at):
    """The top-level arguments of the call whose "(" is just before open_at, and where it ends."""
    depth, j, start, args = 0, open_at, open_at, []
    n = len(s)
    while j < n:
        c = s[j]
        if c == '"':
            j += 1
            while j < n and s[j] != '"':
                j += 2 if s[j] == "\\" else 1
        elif c == "'":
            j += 1
            while j < n and s[j] != "'":
                j += 2 if s[j] == "\\" else 1
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif c == "," and depth == 0:
            args.append(s[start:j])
            start = j + 1
        j += 1
    last = s[start:j]
    if last.strip() or args:
        args.append(last)
    return args, j


def filled_count(extra):
    """How many positional arguments a caller fills from the arguments after the id (None: unknown)."""
    if len(extra) == 1:
        a = extra[0].strip()
        m = re.fullmatch(r"(?:(?:com::pelvan::game::global::)?GlobalLanguageStr::)?Args\s*\{(.*)\}", a, re.S) or \
            re.fullmatch(r"\{(.*)\}", a, re.S)
        if m:
            inner, _ = arguments(m.group(1) + ")", 0)
            return len([x for x in inner if x.strip()])
        # An argument list made elsewhere.
        if re.fullmatch(r"[\w:.>\-]*(?:args|Args|rest|values|fill)\w*", a):
            return None
    return len(extra)


class Blocks:
    """The blocks of a file: for a position, the function (and class) it stands in."""

    def __init__(self, code):
        plain = blank_strings(code)
        self.spans = []  # (open, close, kind, name)
        stack = []
        last_stop = 0
        for i, c in enumerate(plain):
            if c == "{":
                head = plain[last_stop:i]
                stack.append((i, head, last_stop))
                last_stop = i + 1
            elif c == "}":
                if stack:
                    start, head, head_start = stack.pop()
                    kind, name = self.classify(head)
                    if kind == "function":
                        start = head_start  # a constructor's initialisers stand before its "{"
                    if kind:
                        self.spans.append((start, i, kind, name))
                last_stop = i + 1
            elif c == ";":
                last_stop = i + 1

    @staticmethod
    def classify(head):
        h = re.sub(r"\s+", " ", head).strip()
        h = re.sub(r"^(?:public|private|protected)\s*:\s*", "", h)
        m = CLASS_HEAD.search(h)
        if m and "(" not in h:
            return "class", m.group(1)
        if "[" in h and re.search(r"\]\s*(?:\([^()]*\))?\s*(?:mutable\s*)?(?:->[^{]*)?$", h):
            return None, None  # a lambda
        m = FUNCTION_HEAD.search(h)
        if m:
            name = m.group(1)
            if name.split("::")[-1] in NOT_FUNCTIONS or name in NOT_FUNCTIONS:
                return None, None
            return "function", name
        return None, None

    def function_at(self, pos):
        inside = [(o, c, k, n) for (o, c, k, n) in self.spans if o < pos < c]
        inside.sort()
        cls = None
        for o, c, k, n in inside:
            if k == "class":
                cls = n
            elif k == "function":
                if cls and "::" not in n:
                    return cls + "::" + n
                return n
        return cls + " (declarations)" if cls else "(file scope)"


def enclosing_call(code, pos):
    """The name of the call whose argument list holds pos, if it is near ("popError"), and the
    argument's place in it."""
    depth = 0
    place = 0
    i = pos - 1
    while i >= 0 and pos - i < 400:
        c = code[i]
        if c == '"':
            i -= 1
            while i >= 0 and not (code[i] == '"' and code[i - 1] != "\\"):
                i -= 1
        elif c in ")]}":
            depth += 1
        elif c in "([{":
            if depth == 0:
                if c != "(":
                    return None, 0
                m = re.search(r"([A-Za-z_]\w*)\s*$", code[max(0, i - 80):i])
                return (m.group(1) if m else None), place
            depth -= 1
        elif c == "," and depth == 0:
            place += 1
        elif c == ";" and depth == 0:
            return None, 0
        i -= 1
    return None, 0


def meaning_of(call, place):
    if not call:
        return ""
    for pattern, at, meaning in KNOWN_USES:
        if re.fullmatch(pattern, call) and (at is None or at == place):
            return meaning
    return ""


def scan(src_root):
    """[(id, file, function, args, meaning-hint)] for every lookup call under src_root."""
    rows = []
    for dirpath, dirnames, filenames in os.walk(src_root):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, name)
            raw = read(path)
            shared = "global/LanguageText.h" in raw
            lent = "s_languageText" in raw
            if "GlobalLanguageStr" not in raw and not shared and not lent:
                continue
            code = blank_comments(raw)
            names = {"getLanguageStr": 1, "getStr": 2}
            if shared:
                names["text"] = 1
            if lent:
                names["s_languageText"] = 2   # the id and the words where the table has none
            helpers = {m.group(1) for m in HELPER.finditer(code)}
            lambdas = set()
            for m in LAMBDA_HELPER.finditer(code):
                body, _ = arguments(code + ")", m.end())
                inside = ",".join(body)
                if re.search(r"(?<![\w.>])(?:text|getLanguageStr|getStr)\(\s*(?:(?:platform::)?Value\(\s*)?" +
                             re.escape(m.group(2)) + r"\b", inside):
                    lambdas.add(m.group(1))
            for h in helpers:
                names.setdefault(h, 1)
            # A helper lambda's other parameters are its own, not the text's: what it fills is unknown.
            for h in lambdas - helpers:
                names.setdefault(h, None)
            where = os.path.relpath(path, src_root).replace(os.sep, "/")
            blocks = None
            for fname, name_skip in sorted(names.items()):
                for m in re.finditer(r"(?<![\w.>])" + re.escape(fname) + r"\(", code):
                    at = m.start()
                    if code[at - 1:at] == ":" and fname.startswith("get") and \
                            not code[max(0, at - 19):at] == "GlobalLanguageStr::":
                        continue
                    args, _ = arguments(code, m.end())
                    if not args:
                        continue
                    first = args[0]
                    if DECLARATION.search(first):
                        continue
                    ids = [lm.group(1) if lm.group(1) is not None else lm.group(2) for lm in LITERAL.finditer(first)]
                    ids = [i for i in ids if i]
                    if not ids:
                        continue
                    # A file's own helper may be called getStr too, and takes the id alone before the fill.
                    qualified = code[max(0, at - 19):at] == "GlobalLanguageStr::"
                    skip = name_skip
                    if fname == "getStr" and not qualified and "getStr" in helpers:
                        skip = 1
                    if skip is None:
                        count = None
                    else:
                        extra = args[skip:] if len(args) > skip else []
                        count = filled_count(extra)
                    if blocks is None:
                        blocks = Blocks(code)
                    function = blocks.function_at(at)
                    hint = meaning_of(*enclosing_call(code, at))
                    if function in DIALOGS:
                        hint = DIALOGS[function] + (": " + hint if hint else "")
                    for i in ids:
                        rows.append((i, where, function, "?" if count is None else str(count), hint))
    return rows


def not_in_lookups(path):
    """The ids of TextIdsNotInLookups.h, each with the comment that says what they are for."""
    rows = []
    what = ""
    body = read(path)
    start = body.find("kTextIdsNotInLookups[]")
    for line in body[start:].splitlines()[1:]:
        s = line.strip()
        if s.startswith("//"):
            text = s[2:].strip()
            what = text if not what.endswith("\x00") else what[:-1] + " " + text
            what += "\x00"  # a comment may go on over the next lines
            continue
        if s.startswith("};"):
            break
        for i in re.findall(r'"([^"]+)"', s):
            rows.append((i, what.rstrip("\x00")))
        what = what.rstrip("\x00")
    return rows


def language_table(path):
    words = {}
    root = ET.parse(path).getroot()
    for e in root:
        if e.tag.startswith("id"):
            words[e.tag[2:]] = "".join(e.itertext())
    return words


def read_register(path):
    if not os.path.exists(path):
        return []
    rows = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#") or n == 1 and line.split("\t") == HEADER:
                continue
            cells = line.split("\t")
            if len(cells) != len(HEADER):
                sys.exit(f"{path}:{n}: want {len(HEADER)} tab-separated cells ({', '.join(HEADER)})")
            rows.append(tuple(cells))
    return rows


def read_table(path, count, want, second):
    """A table of `count` tab-separated cells a line, none empty, keyed by all but its last: {key: last
    cell}. A line of another shape stops the run with its place and `want`, a key given again with
    `second(cells)`."""
    out = {}
    if not path or not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != count or not all(c.strip() for c in cells):
                sys.exit(f"{path}:{n}: want {want}")
            key = tuple(cells[:-1])
            if key in out:
                sys.exit(f"{path}:{n}: {second(cells)}")
            out[key] = cells[-1].strip()
    return out


def read_meanings(path):
    """(id, function) -> meaning, function "*" standing for every caller of the id."""
    return read_table(path, 3, "three tab-separated cells: id, function (or *), meaning",
                      lambda c: f"a second meaning for {c[0]} in {c[1]}")


def read_shared(path):
    """(id, file, function) -> reading: the shared-text list."""
    return read_table(path, 4, "four tab-separated cells: id, file, function, reading",
                      lambda c: f"a second reading for {c[0]} in {c[1]} ({c[2]})")


def shared_callers(rows):
    """id -> its callers [(file, function)], for the ids with two or more."""
    callers = {}
    for i, where, function, _, _ in rows:
        callers.setdefault(i, []).append((where, function))
    return {i: c for i, c in callers.items() if len(c) > 1}


def shared_faults(rows, readings, list_path):
    faults = []
    shared = shared_callers(rows)
    for i, callers in sorted(shared.items(), key=lambda kv: (len(kv[0]), kv[0])):
        for where, function in callers:
            if (i, where, function) not in readings:
                faults.append(f"{i} is shown in {len(callers)} places and is not read in {where} ({function}): "
                              f"add its reading there to {list_path}")
    for (i, where, function) in sorted(readings):
        if i not in shared:
            faults.append(f"{list_path} reads {i}, which is no longer shown in more than one place: remove its lines")
        elif (where, function) not in shared[i]:
            faults.append(f"{list_path} reads {i} in {where} ({function}), which no longer shows it")
    return faults


def build(src_root, lookups_header, meanings):
    """The register's rows, each with its meaning from `meanings` (by id and function, then by id)."""
    found = {}
    for i, where, function, count, hint in scan(src_root):
        key = (i, where, function)
        counts, hints = found.setdefault(key, (set(), set()))
        counts.add(count)
        if hint:
            hints.add(hint)
    header_file = os.path.relpath(lookups_header, src_root).replace(os.sep, "/")
    for i, what in not_in_lookups(lookups_header):
        found.setdefault((i, header_file, what or "(listed)"), ({"?"}, set()))
    rows = []
    for (i, where, function), (counts, hints) in found.items():
        count = ",".join(sorted(counts, key=lambda c: (c == "?", c)))
        meaning = meanings.get((i, function)) or meanings.get((i, "*")) or "; ".join(sorted(hints))
        rows.append((i, where, function, count, meaning))
    rows.sort(key=lambda r: (not r[0].isdigit(), int(r[0]) if r[0].isdigit() else 0, r[0], r[1], r[2]))
    return rows


def write_register(path, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(HEADER) + "\n")
        for r in rows:
            f.write("\t".join(r) + "\n")


def placeholders(words):
    numbered = {int(m) for m in re.findall(r"@(\d+)", words)}
    keyed = set(re.findall(r"@([A-Za-z_]\w*)", words))
    return numbered, keyed


def read_exceptions(path):
    """(id, file) -> reason: the callers whose arguments and words may disagree, and why."""
    out = {}
    if not path or not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != 3 or not all(c.strip() for c in cells):
                sys.exit(f"{path}:{n}: want three tab-separated cells: id, file, reason")
            out[(cells[0], cells[1])] = cells[2]
    return out


def placeholder_faults(rows, words, exceptions=None, used=None):
    faults = []
    for i, where, function, counts, _ in rows:
        if i not in words:
            continue
        numbered, keyed = placeholders(words[i])
        mine = []
        for c in counts.split(","):
            if c == "?":
                continue
            n = int(c)
            if n == 1 and keyed and not numbered:
                continue  # one object filling the keys
            unfilled = sorted(x for x in numbered if x >= n)
            absent = [x for x in range(n) if x not in numbered]
            place = f"{where} ({function})"
            if unfilled:
                mine.append(f"{i}: {place} fills {n} argument(s) but the words hold "
                            f"{', '.join('@' + str(x) for x in unfilled)}: {words[i]!r}")
            if absent:
                mine.append(f"{i}: {place} fills {', '.join('@' + str(x) for x in absent)}, which the words "
                            f"do not hold: {words[i]!r}")
        if mine and exceptions and (i, where) in exceptions:
            if used is not None:
                used.add((i, where))
        else:
            faults.extend(mine)
    return faults


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--check", action="store_true")
    p.add_argument("--words", action="store_true")
    p.add_argument("--src", default=os.path.join(ROOT, "src"))
    p.add_argument("--language", default=os.path.join(ROOT, "assets/config/language_tw.xml"))
    p.add_argument("--register", default=os.path.join(ROOT, "assets/config/text-register.tsv"))
    p.add_argument("--not-in-lookups", default=None)
    p.add_argument("--exceptions", default=os.path.join(ROOT, "tools/text-register/placeholder-exceptions.tsv"))
    p.add_argument("--meanings", default=os.path.join(ROOT, "tools/text-register/meanings.tsv"))
    p.add_argument("--shared", nargs="?", const="", default=None, metavar="LIST",
                   help="print the shared ids' callers with their readings (LIST: the shared-text list)")
    p.add_argument("--shared-list", default=os.path.join(ROOT, "tools/text-register/shared-texts.tsv"))
    a = p.parse_args()
    if a.shared:
        a.shared_list = a.shared
    lookups_header = a.not_in_lookups or os.path.join(a.src, "com/pelvan/game/global/TextIdsNotInLookups.h")
    old = read_register(a.register)
    meanings = read_meanings(a.meanings)
    rows = build(a.src, lookups_header, meanings)
    words = language_table(a.language)
    readings = read_shared(a.shared_list)
    if a.shared is not None:
        for i, callers in shared_callers(rows).items():
            for where, function in callers:
                print("\t".join((i, where, function, words.get(i, "(no words)").replace("\n", "\\n"),
                                 readings.get((i, where, function), "(unread)"))))
        return 0
    if a.words:
        for r in rows:
            print("\t".join(r + (words.get(r[0], "(no words)").replace("\n", "\\n"),)))
        return 0
    if not a.check:
        write_register(a.register, rows)
        print(f"text register: {len(rows)} callers of {len({r[0] for r in rows})} ids -> {a.register}")
        return 0
    failed = False
    registered = {(r[0], r[1], r[2]): r for r in old}
    wanted = {(r[0], r[1], r[2]): r for r in rows}
    old_ids = {r[0] for r in old}
    remake = "; remake it with tools/text-register/make-text-register.py"
    for key, r in wanted.items():
        if r[0] not in old_ids:
            print(f"text register: id {r[0]} is asked for by {r[1]} ({r[2]}) and not registered{remake}")
            failed = True
        elif key not in registered:
            print(f"text register: {r[1]} ({r[2]}) asks for {r[0]} and is not among its registered callers{remake}")
            failed = True
        elif registered[key][3] != r[3]:
            print(f"text register: {r[1]} ({r[2]}) fills {r[3]} argument(s) of {r[0]}, "
                  f"registered {registered[key][3]}{remake}")
            failed = True
        elif registered[key][4] != r[4]:
            print(f"text register: the meaning of {r[0]} in {r[1]} ({r[2]}) is registered as "
                  f"{registered[key][4]!r}, the meanings give {r[4]!r}{remake}")
            failed = True
    for key, r in registered.items():
        if key not in wanted:
            print(f"text register: {r[1]} ({r[2]}) no longer asks for {r[0]}{remake}")
            failed = True
    callers = {(r[0], r[2]) for r in rows} | {(r[0], "*") for r in rows}
    for i, function in sorted(set(meanings) - callers):
        print(f"text register: {a.meanings} gives a meaning for {i} in {function}, which asks for no such "
              f"text: move it to the id's callers or remove it")
        failed = True
    for i in sorted({r[0] for r in rows} - set(words)):
        print(f"text register: id {i} has no words in the language table")
        failed = True
    exceptions = read_exceptions(a.exceptions)
    used = set()
    for f in placeholder_faults(rows, words, exceptions, used):
        print("text placeholders: " + f)
        failed = True
    for f in shared_faults(rows, readings, os.path.relpath(a.shared_list, ROOT)):
        print("shared texts: " + f)
        failed = True
    for i, where in sorted(set(exceptions) - used):
        print(f"text placeholders: note: the exception for {i} in {where} is no longer needed")
    print(f"text register: {len(rows)} callers of {len({r[0] for r in rows})} ids checked: "
          + ("FAILED" if failed else "ok"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
