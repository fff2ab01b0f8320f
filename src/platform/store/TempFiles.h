#pragma once
// The store's temporary files: the key and the database are each made under a temporary name
// beside their own (the name, a mark and six characters of mkostemp's) and linked into place. A
// start killed on the way leaves them; the next start removes them.
//
// The start that makes a temporary file holds an exclusive lock on it (flock) from the moment it
// is made until it is gone, so a start running at the same time never removes what another one is
// still making: only a file no one holds is left over.

#include <functional>
#include <initializer_list>
#include <string>

namespace platform::store::TempFiles {

// Makes a private temporary file from `pattern` (ending in "XXXXXX", filled in place) and locks it;
// the open descriptor, or -1 with errno set.
int makeLocked(std::string& pattern);

// Removes the files named `prefix` followed by six characters of a temporary name and one of
// `suffixes` ("" the temporary file itself, "-wal", ... the files beside it) whose temporary file
// is gone or held by no one.
void removeLeftovers(const std::string& prefix, std::initializer_list<const char*> suffixes);

// Called with the name of each step of making the key or the database as it is reached (tests kill
// a start there); empty outside tests.
void setStepHookForTests(std::function<void(const char* step)> hook);
void reachStep(const char* step);

}  // namespace platform::store::TempFiles
