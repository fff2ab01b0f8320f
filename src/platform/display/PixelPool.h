#pragma once
// The pixel words of decoded pictures that were let go, kept for the next pictures decoded. A
// loading run decodes page after page of about the same size, and each page's words are let go as
// soon as it is uploaded: words used again cost no fresh memory, where every 4 KB of a fresh block
// costs the system a page fault and a cleared page first.
//
// - take(words) gives the smallest kept block holding at least `words` words and at most four
//   times as many (so that a small picture kept for long holds no page's memory; its contents are
//   what was left in it), or an empty block when none fits (with room reserved for a whole page
//   when the picture is large); the caller sizes it.
// - give(block) keeps a block (at most kMaxKept, the largest ones; an empty block is dropped).
// - clear() frees every block kept (a loading run's end).
// - setEnabled(false) keeps nothing from then on and frees what is kept (for comparing figures).
// Every call may come from any thread.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display/PixelWords.h"

namespace platform::display {

class PixelPool {
public:
    PixelPool() = delete;

    static constexpr std::size_t kMaxKept = 8;
    // A picture of kLargeWords words or more is given a fresh block with room for kPageWords (a
    // 1024 x 1024 page) when none kept fits it; the room it does not write takes no memory.
    static constexpr std::size_t kLargeWords = 256 * 1024, kPageWords = 1024 * 1024;

    static PixelWords take(std::size_t words);
    static void give(PixelWords&& block);
    static void clear();
    // The blocks kept now.
    static std::size_t kept();
    static void setEnabled(bool enabled);
};

}  // namespace platform::display
