#pragma once
// Where the tests find the checkout's files and the build's programs: the source tree and the
// build tree this build was configured for, as absolute paths.
//
// They are compiled into SourcePaths.cpp alone. A path on the compile line of every test source
// would make each clone's test sources compile differently, and the compiler cache could not
// share them between clones (a clean clone of a tree whose cache is warm would rebuild every
// test source).

#include <string>

namespace zavtest {

const std::string& sourceDir();
const std::string& binaryDir();

}  // namespace zavtest
