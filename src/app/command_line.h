#pragma once
// The client's command line: "usage: client [options] [host:port]".

#include "app/startup_values.h"

#include <QRegularExpression>

#include <optional>
#include <string>
#include <vector>

// What the command line asks of the log handler: a minimum level (0 debug to 3 fatal), or a
// filter expression that every logged line must match.
struct LogSelection
{
    std::optional<int> minLogLevel;
    std::optional<QRegularExpression> filter;
};

struct CommandLineOutcome
{
    enum class Action {
        Run,           // start the client with the values
        ShowHelp,      // print text to standard output, exit code 0
        Fail,          // print text to standard error, exit code 1
        InvalidFilter, // the minimum-log-level value is no level and no valid expression
    };
    Action action = Action::Run;
    std::string text;
    LogSelection log;
};

// Parses the arguments into values (writing only what is given) without printing or ending the
// process. A given password's bytes are overwritten in argv at once, so the secret does not stay
// in the process's argument memory (process listings, /proc/<pid>/cmdline).
CommandLineOutcome parseArguments(int argc, char** argv, StartupValues& values);

// The start-up entry: help and errors end the process here (help with 0, a bad argument with 1
// after its text on standard error, an invalid filter expression with a fatal message).
LogSelection parseCommandLine(int argc, char** argv, StartupValues& values);

// Overwrites every argument byte that the parser could read as the password's value ("-p secret",
// "-psecret", "-npsecret", "--pass secret", "--password=secret"), before anything else reads the
// arguments. It errs on the side of wiping: an option of the toolkit that begins with "-p" loses
// the rest of its letters in this memory.
void wipePasswordValues(int argc, char** argv);

// The process's arguments copied into memory of the program's own, for the application object and
// the parser; the password's value is wiped from the original argument memory (what process
// listings and /proc/<pid>/cmdline show) when the copy is made. Must outlive the application object.
class PrivateArguments
{
public:
    PrivateArguments(int argc, char** argv);
    PrivateArguments(const PrivateArguments&) = delete;
    PrivateArguments& operator=(const PrivateArguments&) = delete;

    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
    int argc_ = 0;
};
