#pragma once

#include <stdexcept>

// An inconsistency inside the client itself. The application object writes its text to the log
// file only: the user sees "Internal error", never the details.
class internal_error : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};
