/*
 * Keeps one process-wide list of spare blocks behind a single mutex. Blocks change owner by move
 * or swap, so their words are not copied, and those given up are freed once the lock is released.
 */
#include "platform/display/PixelPool.h"

#include <algorithm>
#include <mutex>

namespace platform::display {

namespace {

struct Pool {
    std::mutex lock;
    std::vector<PixelWords> blocks;
    bool enabled = true;
};

Pool& pool() {
    static Pool* p = new Pool;   // never destroyed: a worker may give a block back during exit
    return *p;
}

}  // namespace

PixelWords PixelPool::take(std::size_t words) {
    Pool& p = pool();
    std::lock_guard<std::mutex> hold(p.lock);
    // Best fit by capacity, not size: for 1,000 words, capacities 1,000 to 4,003 qualify and the
    // smallest wins.
    auto best = p.blocks.end();
    for (auto it = p.blocks.begin(); it != p.blocks.end(); ++it)
        if (it->capacity() >= words && it->capacity() / 4 <= words &&
            (best == p.blocks.end() || it->capacity() < best->capacity()))
            best = it;
    if (best == p.blocks.end()) {
        PixelWords fresh;
        // kLargeWords is a quarter of kPageWords, so a block reserved here passes the four-times
        // test for every size in this range.
        if (p.enabled && words >= kLargeWords && words < kPageWords) fresh.reserve(kPageWords);
        return fresh;
    }
    PixelWords block = std::move(*best);
    p.blocks.erase(best);
    return block;
}

void PixelPool::give(PixelWords&& block) {
    PixelWords dropped = std::move(block);   // freed outside the lock
    Pool& p = pool();
    std::lock_guard<std::mutex> hold(p.lock);
    if (!p.enabled || dropped.capacity() == 0) return;
    if (p.blocks.size() < kMaxKept) {
        p.blocks.push_back(std::move(dropped));
        return;
    }
    const auto smallest = std::min_element(p.blocks.begin(), p.blocks.end(),
                                           [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
    // The smaller block leaves in `dropped`; on a tie the newcomer goes.
    if (smallest->capacity() < dropped.capacity()) std::swap(*smallest, dropped);
}

void PixelPool::clear() {
    // Declared before the lock, hence destroyed after it.
    std::vector<PixelWords> dropped;
    Pool& p = pool();
    std::lock_guard<std::mutex> hold(p.lock);
    dropped.swap(p.blocks);
}

std::size_t PixelPool::kept() {
    Pool& p = pool();
    std::lock_guard<std::mutex> hold(p.lock);
    return p.blocks.size();
}

void PixelPool::setEnabled(bool enabled) {
    std::vector<PixelWords> dropped;
    Pool& p = pool();
    std::lock_guard<std::mutex> hold(p.lock);
    p.enabled = enabled;
    // Same lock as the flag, so no concurrent give can slip a block in between.
    if (!enabled) dropped.swap(p.blocks);
}

}  // namespace platform::display
