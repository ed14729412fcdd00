/*
 * Keeps an ordered map from sequence number to class id and tag, guarded by one mutex per handler.
 * Registering adds an entry, and the number in a reply later takes it out again, so one
 * registration can be answered only once. The process-wide handlers count separately, so the same
 * number may be pending in two of them.
 */
#include "protocol/request_handler.h"

#include "protocol/request_tags.h"

#include <iostream>
#include <stdexcept>
#include <string>

namespace {

std::string quoted(const char* name)
{
    return std::string("\"") + name + "\"";
}

} // namespace

request_handler::request_handler(const char* name) : name_(name) {}

request_handler::~request_handler()
{
    write_report(std::cout);
}

int request_handler::register_next(int class_id)
{
    const std::lock_guard lock(mutex_);
    const int seq = ++counter_;
    // The tag source runs while mutex_ is held, so it must not call back into this handler: the
    // mutex is not recursive.
    pending_.emplace(seq, pending_request{class_id, current_request_tag()});
    return seq;
}

void request_handler::register_unique(int seq, int class_id)
{
    const std::lock_guard lock(mutex_);
    // Check and insertion share one lock, so no other thread can claim seq between them.
    if (pending_.contains(seq))
        throw std::runtime_error("outstanding request with seq " + std::to_string(seq) + " already present (" +
                                 quoted(name_) + ")");
    pending_.emplace(seq, pending_request{class_id, current_request_tag()});
}

int request_handler::incoming_request(int seq)
{
    return take_request(seq).class_id;
}

request_handler::taken_request request_handler::take_request(int seq)
{
    const std::lock_guard lock(mutex_);
    const auto it = pending_.find(seq);
    if (it == pending_.end())
        throw std::runtime_error("non-existant request with seq " + std::to_string(seq) + " (" + quoted(name_) +
                                 ")");
    // Copied out first, because erase invalidates the iterator.
    const taken_request taken{it->second.class_id, it->second.tag};
    pending_.erase(it);
    return taken;
}

bool request_handler::is_pending(int seq) const
{
    const std::lock_guard lock(mutex_);
    return pending_.contains(seq);
}

void request_handler::clear()
{
    const std::lock_guard lock(mutex_);
    // counter_ stays as it is, so a late reply to a forgotten request cannot match one that
    // register_next numbers afterwards.
    pending_.clear();
}

void request_handler::write_report(std::ostream& out) const
{
    const std::lock_guard lock(mutex_);
    if (pending_.empty())
        return;
    out << "request_handler(" << quoted(name_) << ") contains " << pending_.size() << " unconsumed requests\n";
    for (const auto& [seq, request] : pending_)
        out << "   request styx class_id: " << request.class_id << '\n';
    out.flush();
}

request_handler& service_requests()
{
    static request_handler handler("service_requests");
    return handler;
}

request_handler& local_service_requests()
{
    static request_handler handler("local_service_requests");
    return handler;
}

request_handler& filter_join_requests()
{
    static request_handler handler("filter_join_requests");
    return handler;
}
