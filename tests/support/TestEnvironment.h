#pragma once
// The environment every test process runs in (see TestEnvironment.cpp).

namespace zavtest {

// True when the test runner gave the process its environment (CTest does, from
// cmake/ZavTargets.cmake); false when the binary was started by hand and filled it in itself.
bool environmentGivenByRunner();

}  // namespace zavtest
