#pragma once
// Numbered requests that wait for their replies. A reply carries only the sequence number,
// so the class id registered with the number tells what the reply answers.

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <ostream>

class request_handler
{
public:
    // name must outlive the handler; it names the handler in error texts and in the exit report.
    explicit request_handler(const char* name);
    // Lists the requests still pending on standard output.
    ~request_handler();

    request_handler(const request_handler&) = delete;
    request_handler& operator=(const request_handler&) = delete;

    const char* name() const { return name_; }

    // Takes the next sequence number of this handler (the first is 1) and registers it with
    // class_id in one step. An entry already holding that number keeps its class.
    int register_next(int class_id);

    // Registers a number chosen by the caller; throws std::runtime_error when it is still pending.
    void register_unique(int seq, int class_id);

    // Removes the pending request seq and returns its class id; throws std::runtime_error
    // when no request with that number is pending.
    int incoming_request(int seq);
    // As incoming_request, with the tag the request was registered with (request_tags.h).
    struct taken_request
    {
        int class_id;
        std::uint64_t tag;
    };
    taken_request take_request(int seq);
    bool is_pending(int seq) const;

    // Forgets every pending request (their link is gone); the numbering goes on.
    void clear();

    // The exit report; writes nothing when no request is pending.
    void write_report(std::ostream& out) const;

private:
    const char* name_;
    mutable std::mutex mutex_;
    struct pending_request
    {
        int class_id;
        std::uint64_t tag;
    };
    std::map<int, pending_request> pending_;
    int counter_ = 0;
};

// The process-wide handlers; their numbering starts with the process and is never reset.
request_handler& service_requests();
request_handler& local_service_requests();
request_handler& filter_join_requests();
