// A small game source for the text register's check: four lookups, one text shown in two places,
// and a helper of its own.
#include "com/pelvan/game/global/LanguageText.h"

namespace {
std::string word(int id) { return GlobalLanguageStr::getLanguageStr(Value(id)); }
}  // namespace

void Shop::coinsShort(int need) { GlobalFunction::popError(text(90051, need)); }

std::string Shop::title() const { return word(20100); }

std::string Mail::title() const { return word(20100); }

std::string progress(int done, int all) { return text(20136, done, all); }
