#pragma once
// The client's command line: "usage: client [options] [host:port]".

#include "app/startup_values.h"

#include <QRegularExpression>

#include <optional>
#include <string>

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
