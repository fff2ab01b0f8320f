#pragma once
// What the test gateway has received, for GET /__log: the last entries only, each one a copy of
// bounded size. A logged copy never refers to itself (a member that refers back to one of its
// containers becomes {"$cycle": "<path of that container>"}), holds no byte arrays or native
// objects (written as null, as JSON has them), and stops at a depth and a size: a cut string ends
// with "[cut N bytes]", a cut array or object ends with a {"$cut": N} element or member (N values
// left out). So writing the log as JSON cannot fail, whatever the requests held.
//
// Every entry gets "seq", its number among all requests received (1 for the first), so a reader
// can tell which entries came after a point even when older ones were dropped.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "platform/Value.h"

namespace zav::tools {

class RequestLog {
public:
    static constexpr std::size_t kMaxDepth = 64;

    RequestLog(std::size_t maxEntries, std::size_t maxEntryBytes);

    // Keeps a bounded copy of `record`; the oldest entry goes once there are more than maxEntries.
    void add(const platform::Value& record);
    // The entries as a JSON array, oldest first (dates as {"$date": ms}).
    std::string json() const;
    std::size_t size() const;

    // The copy that add() keeps: about `budgetBytes` of JSON text at most.
    static platform::Value loggable(const platform::Value& value, std::size_t budgetBytes);

private:
    const std::size_t maxEntries_;
    const std::size_t maxEntryBytes_;
    mutable std::mutex mutex_;
    std::deque<platform::Value> entries_;
    std::uint64_t added_ = 0;
};

}  // namespace zav::tools
