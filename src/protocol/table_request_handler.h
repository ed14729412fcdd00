#pragma once
// Keeps the client from repeating a join, watch, unwatch or leave request for the same table
// while the first one is young and unanswered.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

class table_request_handler
{
public:
    using clock = std::chrono::steady_clock;
    using now_function = std::function<clock::time_point()>;

    // How long an unanswered request holds back the same request for the same table.
    static constexpr std::chrono::seconds hold_back{3};

    explicit table_request_handler(now_function now = &clock::now);

    // Tests drive time through this.
    void set_clock(now_function now);

    // Whether the request (its packet's class id) may be sent for the table now. Records the
    // time of every accepted request, so the hold-back starts again with each one.
    bool add(int table_id, int request_id);

    // Forgets the request because its reply arrived. False when no such request was pending: the
    // reply answers nothing the client asked (the caller decides what becomes of it).
    bool remove(int table_id, int request_id);
    // As remove, with the tag of the request (request_tags.h); nothing when none was pending.
    std::optional<std::uint64_t> take(int table_id, int request_id);

    // Forgets every pending request (their link is gone): a reply to one of them answers nothing,
    // and the same request may be sent again at once.
    void clear();

private:
    std::mutex mutex_;
    now_function now_;
    struct issued_request
    {
        clock::time_point time;
        std::uint64_t tag;
    };
    std::map<std::pair<int, int>, issued_request> issued_;
};

// The process-wide instance.
table_request_handler& table_requests();
