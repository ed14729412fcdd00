/*
 * Remembers, for each pair of table and request id, when the request was last accepted and under
 * which tag. An entry lives from add until its reply takes it out or clear drops them all, and its
 * age decides whether add lets a repeat through. One mutex guards both the map and the clock
 * function.
 */
#include "protocol/table_request_handler.h"

#include "protocol/request_tags.h"

#include <QDebug>

table_request_handler::table_request_handler(now_function now) : now_(std::move(now)) {}

void table_request_handler::set_clock(now_function now)
{
    const std::lock_guard lock(mutex_);
    now_ = std::move(now);
}

bool table_request_handler::add(int table_id, int request_id)
{
    const std::lock_guard lock(mutex_);
    // Called with the mutex held, so the clock function must not call back into this object.
    const clock::time_point now = now_();
    const auto key = std::make_pair(table_id, request_id);
    const auto it = issued_.find(key);
    if (it != issued_.end()) {
        // Whole seconds, truncated: a request 2.9 s old still holds back.
        const auto age = std::chrono::duration_cast<std::chrono::seconds>(now - it->second.time);
        if (age < hold_back) {
            qWarning() << "Request" << request_id << "already issued for table" << table_id;
            return false;
        }
        qWarning() << age.count() << "seconds since last request" << request_id << "for table" << table_id;
    }
    // A refused repeat returned above and leaves the entry as it was: accepted at 0 s, refused at
    // 2 s, accepted again at 3 s.
    issued_.insert_or_assign(key, issued_request{now, current_request_tag()});
    return true;
}

bool table_request_handler::remove(int table_id, int request_id)
{
    return take(table_id, request_id).has_value();
}

std::optional<std::uint64_t> table_request_handler::take(int table_id, int request_id)
{
    const std::lock_guard lock(mutex_);
    // Lookup and removal are one step under the lock, so a second reply to the same request finds
    // nothing.
    const auto node = issued_.extract(std::make_pair(table_id, request_id));
    if (!node)
        return std::nullopt;
    return node.mapped().tag;
}

void table_request_handler::clear()
{
    const std::lock_guard lock(mutex_);
    issued_.clear();
}

table_request_handler& table_requests()
{
    static table_request_handler handler;
    return handler;
}
