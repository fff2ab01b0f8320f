// Keeps the software GPU driver mapped until the test process exits (sanitizer builds only).
//
// EGL unloads its driver when the last display is terminated. The driver keeps a few
// allocations of its own in its globals; once it is unloaded, LeakSanitizer no longer sees
// those globals, reports the allocations as leaks, and cannot name the driver in their
// (frame-pointer-less) stacks, so no suppression can match them. Opening the driver once
// here, never to be closed, keeps its globals visible. It changes nothing in what is drawn:
// EGL opens the same file and gets this same mapping.
#include <dlfcn.h>

namespace {

struct KeepGpuDriverLoaded {
    KeepGpuDriverLoaded() {
#ifdef ZAV_TEST_GPU_DRIVER
        dlopen(ZAV_TEST_GPU_DRIVER, RTLD_LAZY | RTLD_NODELETE);
#endif
    }
};

const KeepGpuDriverLoaded keepGpuDriverLoaded;

}  // namespace
