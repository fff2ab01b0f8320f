#!/usr/bin/env python3
"""Nobody writes the player record but its road: every change goes through global::PlayerRecord.

Scans the files under <src>/com/pelvan/game/ui (the screens) for the ways a file writes the record:
  - it builds its own table of record steps (includes PlayerRecordPatch.h or ReplyRecords.h),
  - it replaces the record (GlobalData::s_userData(value)); counting the record's heroes again
    (the hero count GlobalData keeps beside the record) reads the record and is no write,
  - it keeps a handle of the record, or of a part of it, and changes it (.set, .setAt, .push,
    .remove, or the same through ->): the handles are the names bound to an expression that
    reads GlobalData::s_userData() and, in turn, the names bound to a member of a handle,
  - it hands the road a change of its own (PlayerRecord::apply or PlayerRecord::write: a
    command's change is written beside the command, and the screen calls that),
  - it hands the status bar a change to write (updateExp, updateEn, updateFragmentEn with a
    value, updateCoin, updateGold, updateScore with a figure other than 0: with 0 the bar only
    shows the record again, the score kept at its cap by the road). updateExp, updateEn and
    updateFragmentEn store what they are given, so a value read from the record as it stands
    (its own level, experience or refill start) only shows it again too; the others add theirs.
The status bar's own file is the exception for the last (its functions hand their values to the
one road).

The rules and the record below the screens (<src>/com/pelvan/game/command, module and global) are
scanned too. Their commands' changes are written there, beside the command, so a table of steps of
their own and a change handed to the road are their part; what counts for them is replacing the
record (the setter, or assigning the signed-in or the tutorial's record), changing it through a
handle and handing the status bar a change. The road's own files (PlayerRecord, its steps and
reply guard, the commands' `*Records` changes beside it, and GlobalData, which holds the record)
are its road, not writers.

Files that still write are listed, one a line, in the list given with --allowed (paths relative to
<src>). The list only shrinks: a writer not on it fails the check, and so does an entry that no
longer writes. Exits 1 with one line per fault.
"""
import argparse
import os
import re
import sys

UI = "com/pelvan/game/ui"
STATUS_BAR = UI + "/screen/PanelTopMain.cpp"
FLOORS = ["com/pelvan/game/command", "com/pelvan/game/module", "com/pelvan/game/global"]
ROAD = re.compile(r"^com/pelvan/game/global/(PlayerRecord|PlayerRecordPatch|ReplyRecords|RecordSteps|GlobalData"
                  r"|[A-Za-z]+Records)(\.[a-z]+)?\.(h|cpp)$")
FLOOR_REPLACE = re.compile(r"s_userData\(\s*[^)\s]|\bs_[mg]UserData\s*=(?!=)")

INCLUDE = re.compile(r'#include\s+"com/pelvan/game/global/(PlayerRecordPatch|ReplyRecords)\.h"')
OWN_CHANGE = re.compile(r"PlayerRecord::(apply|write)\s*\(")
REPLACE = re.compile(r"s_userData\(\s*[^)\s]|s_mUserData\b")
BIND = re.compile(r"\b(?:platform::)?(?:Value|auto)\s*&?\s+([A-Za-z_]\w*)\s*(?:=|\{|\()\s*([^;]*)")
# A file's own accessors of the record: functions that answer the record or a part of it.
ACCESSOR = re.compile(r"\b([A-Za-z_]\w*)\s*\([^()]*\)\s*\{\s*return\s+(?:[A-Za-z_]\w*::)*s_userData\(\s*\)")
ASSIGN = re.compile(r"(?<![\w.>:\]])\s([A-Za-z_]\w*)\s*=(?!=)\s*([^;]*)")
WRITE = re.compile(r"\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*(?:\.|->)\s*(?:set|setAt|push|remove)\s*\(")
BAR = re.compile(r"(?:->|\.)\s*(updateExp|updateEn|updateFragmentEn|updateCoin|updateGold|updateScore)\s*\(")
NO_CHANGE = {
    "updateExp": {"", "0, -1"},
    "updateEn": {"", "Value::null()", "platform::Value::null()"},
    "updateFragmentEn": {"", "Value::null()", "platform::Value::null()"},
    "updateCoin": {"", "0"},
    "updateGold": {"", "0"},
    "updateScore": {"", "0"},
}


# The bar's calls that store what they are given (and add nothing to it).
STORING = {"updateExp", "updateEn", "updateFragmentEn"}
# The words an argument may hold besides the record's handles and still only read the record.
READING = {"GlobalData", "global", "game", "pelvan", "com", "s_userData", "platform", "Value", "null",
           "isDate", "toInt32", "toNumber"}


def arguments(args):
    """The top-level arguments of a call's argument text."""
    parts, depth, start = [], 0, 0
    for i, c in enumerate(args):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(args[start:i].strip())
            start = i + 1
    parts.append(args[start:].strip())
    return parts


def reads_record(arg, readers):
    """Whether `arg` is a value read from the record as it stands (or none)."""
    words = re.findall(r"[A-Za-z_]\w*", re.sub(r'"[^"]*"', "", arg))
    own = readers | {"s_userData"}
    return any(w in own for w in words) and all(w in own or w in READING for w in words)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def writes(path, rel, floor=False):
    """The reasons `path` writes the record (empty when it does not); `floor` for a file of the
    rules and the record, which write their commands' changes through the road themselves."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    reasons = []
    if INCLUDE.search(text) and not floor:
        reasons.append("builds its own record steps")
    code = strip_comments(text)
    if (FLOOR_REPLACE if floor else REPLACE).search(code):
        reasons.append("replaces the record")
    if OWN_CHANGE.search(code) and not floor:
        reasons.append("hands the road a change of its own")
    # Bindings, writes and the status bar's calls in the order they stand: a name is a handle from
    # a binding that starts with the record (or an accessor of it) or with a member of a handle,
    # until it is bound or assigned again.
    names = ["s_userData"] + [m.group(1) for m in ACCESSOR.finditer(code) if m.group(1) != "s_userData"]
    record = re.compile(r"\s*\(?\s*(?:[A-Za-z_]\w*::)*(?:" + "|".join(map(re.escape, names)) + r")\(")
    events = [(m.start(), "bind", m.group(1), m.group(2)) for m in BIND.finditer(code)]
    events += [(m.start(), "bind", m.group(1), m.group(2)) for m in ASSIGN.finditer(code)]
    events += [(m.start(), "write", m.group(1), None) for m in WRITE.finditer(code)]
    if rel != STATUS_BAR:
        events += [(m.start(), "bar", m.group(1), m) for m in BAR.finditer(code)]
    handles = set()
    written = []
    bar = None
    for _, kind, name, init in sorted(events, key=lambda e: e[0]):
        if kind == "bind":
            starts = record.match(init) or any(
                re.match(r"\s*\(?\s*" + re.escape(h) + r"\s*(\[|\.get\(|;|$)", init) for h in handles)
            if starts:
                handles.add(name)
            else:
                handles.discard(name)
        elif kind == "bar":
            depth, end = 1, init.end()
            while end < len(code) and depth:
                depth += {"(": 1, ")": -1}.get(code[end], 0)
                end += 1
            args = re.sub(r"\s+", " ", code[init.end():end - 1].strip())
            shows_again = args in NO_CHANGE[name] or (
                name in STORING and all(reads_record(a, handles) for a in arguments(args)))
            if bar is None and not shows_again:
                bar = name
        elif name in handles and name not in written:
            written.append(name)
    for h in written:
        reasons.append("changes the record through \"" + h + "\"")
    if bar:
        reasons.append("hands the status bar a change (" + bar + ")")
    return reasons


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True)
    ap.add_argument("--allowed", required=True)
    args = ap.parse_args()
    allowed = []
    with open(args.allowed, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                allowed.append(line)
    found = {}
    for top in [UI] + FLOORS:
        floor = top != UI
        for dirpath, _, files in os.walk(os.path.join(args.src, top)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, args.src).replace(os.sep, "/")
                if floor and ROAD.match(rel):
                    continue
                reasons = writes(path, rel, floor)
                if reasons:
                    found[rel] = reasons
    faults = []
    for rel in sorted(found):
        if rel not in allowed:
            faults.append(rel + ": writes the player record (" + "; ".join(found[rel]) +
                          "): write it through global::PlayerRecord")
    for rel in allowed:
        if rel not in found:
            faults.append(rel + ": no longer writes the player record: drop it from the list")
    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
