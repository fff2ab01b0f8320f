#pragma once
// What the process holds in memory now, read from the kernel's account of its mappings
// (/proc/self/smaps) and from the allocator, for measuring tools. Kilobytes of resident memory:
// - code: file-backed mappings of the program and its libraries (their code, constants and data);
// - fonts: mappings of font files and of the font configuration's caches;
// - heap: anonymous memory (the allocator's heap and arenas, the GPU driver's storage of
//   textures and buffers, which is process memory on a software renderer, thread stacks);
// - other: the rest (other files, shared memory, the kernel's pages);
// `mallocInUseKb` is what the allocator has handed out and not had back, within `heap`.
// All zero where the system has no such account.

#include <cstdint>

namespace platform::utils {

struct MemoryReport {
    std::uint64_t rssKb = 0;
    std::uint64_t codeKb = 0;
    std::uint64_t fontsKb = 0;
    std::uint64_t heapKb = 0;
    std::uint64_t otherKb = 0;
    std::uint64_t mallocInUseKb = 0;

    static MemoryReport read();
};

}  // namespace platform::utils
