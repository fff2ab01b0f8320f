#!/usr/bin/env python3
"""The screens write no player record: every change goes through global::PlayerRecord.

Scans the files under <src>/com/pelvan/game/ui for the ways a file writes the record:
  - it builds its own table of record steps (includes PlayerRecordPatch.h or ReplyRecords.h),
  - it replaces the record (GlobalData::s_userData(value)) or recounts its heroes,
  - it keeps a handle of the record, or of a part of it, and changes it (.set, .setAt, .push,
    .remove, or the same through ->): the handles are the names bound to an expression that
    reads GlobalData::s_userData() and, in turn, the names bound to a member of a handle,
  - it hands the road a change of its own (PlayerRecord::apply or PlayerRecord::write: a
    command's change is written beside the command, and the screen calls that),
  - it hands the status bar a change to write (updateExp, updateEn, updateFragmentEn with a
    value, updateCoin, updateGold with a figure other than 0, updateScore with any).
The status bar's own file is the exception for the last (its functions hand their values to the
one road).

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

INCLUDE = re.compile(r'#include\s+"com/pelvan/game/global/(PlayerRecordPatch|ReplyRecords)\.h"')
OWN_CHANGE = re.compile(r"PlayerRecord::(apply|write)\s*\(")
REPLACE = re.compile(r"s_userData(?:_avatarNum)?\(\s*[^)\s]|s_recountAvatars\s*\(|s_mUserData\b")
BIND = re.compile(r"\b(?:platform::)?(?:Value|auto)\s*&?\s+([A-Za-z_]\w*)\s*(?:=|\{|\()\s*([^;]*)")
RECORD = re.compile(r"s_userData\(\s*\)")
BAR = re.compile(r"(?:->|\.)\s*(updateExp|updateEn|updateFragmentEn|updateCoin|updateGold|updateScore)\s*\(")
NO_CHANGE = {
    "updateExp": {"", "0, -1"},
    "updateEn": {"", "Value::null()", "platform::Value::null()"},
    "updateFragmentEn": {"", "Value::null()", "platform::Value::null()"},
    "updateCoin": {"", "0"},
    "updateGold": {"", "0"},
    "updateScore": set(),
}


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def writes(path, rel):
    """The reasons `path` writes the record (empty when it does not)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    reasons = []
    if INCLUDE.search(text):
        reasons.append("builds its own record steps")
    code = strip_comments(text)
    if REPLACE.search(code):
        reasons.append("replaces the record or recounts its heroes")
    if OWN_CHANGE.search(code):
        reasons.append("hands the road a change of its own")
    handles = set()
    binds = [(m.group(1), m.group(2)) for m in BIND.finditer(code)]
    changed = True
    while changed:
        changed = False
        for name, init in binds:
            if name in handles:
                continue
            if RECORD.search(init) or any(re.match(r"\s*\(?\s*" + re.escape(h) + r"\s*(\[|\.get\(|$|;)", init)
                                          for h in handles):
                handles.add(name)
                changed = True
    for h in sorted(handles):
        if re.search(r"\b" + re.escape(h) + r"\s*(?:\[[^\]]*\]\s*)*(?:\.|->)\s*(set|setAt|push|remove)\s*\(", code):
            reasons.append("changes the record through \"" + h + "\"")
    if rel != STATUS_BAR:
        for m in BAR.finditer(code):
            depth, end = 1, m.end()
            while end < len(code) and depth:
                depth += {"(": 1, ")": -1}.get(code[end], 0)
                end += 1
            args = re.sub(r"\s+", " ", code[m.end():end - 1].strip())
            if args not in NO_CHANGE[m.group(1)]:
                reasons.append("hands the status bar a change (" + m.group(1) + ")")
                break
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
    root = os.path.join(args.src, UI)
    for dirpath, _, files in os.walk(root):
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, args.src).replace(os.sep, "/")
            reasons = writes(path, rel)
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
