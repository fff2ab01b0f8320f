#pragma once
// The names the game composes at run time from parts (a prefix and a number, a hero id and a
// suffix), listed in tools/standin-art/composed-names.tsv. The game's tests read the same list to
// hold the code's compositions to it, and the check holds the generated tree to it: a composed
// name without its picture fails the check.
//
// Columns (tab-separated): name pattern, kind, where the code composes it (free text).
//   Patterns expand as in the hint table ({a,b}, {1..10}); the token "{hero}" stands for every
//   hero id of the configuration replies (the keys of their "avatar" tables).
//   Kinds: picture (an atlas picture under exactly the name), clip (atlas frames: the name +
//   "0000", "0001", ...), bitmap (a library bitmap at both scales), sprite (a library sprite),
//   sound (assets/audio/<name>.mp3).

#include <string>
#include <vector>

#include "HintTable.h"

namespace standin {

struct ComposedName {
    std::string name;  // expanded
    Kind kind = Kind::Picture;
    std::string where;
    int line = 0;
};

// Parses the list; `heroes` are the ids "{hero}" expands to. Throws std::invalid_argument naming
// the line on a bad row (an unknown kind, a kind the list does not take, a malformed pattern).
std::vector<ComposedName> parseComposedNames(const std::string& text, const std::vector<std::string>& heroes);
std::vector<ComposedName> readComposedNames(const std::string& path, const std::vector<std::string>& heroes);

// Every composed name in the tree: prints one line per name to `out` and returns the number of
// names the tree lacks.
int checkComposed(const std::vector<ComposedName>& names, const std::string& assetsDir, std::string& out);

}  // namespace standin
