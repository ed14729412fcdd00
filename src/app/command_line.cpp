/*
 * Turns the arguments into start-up values and a log selection. PrivateArguments copies the
 * arguments and then wipes the password from the originals. parseArguments() has
 * boost::program_options read the argv it is given, wipes the password there as well and writes
 * only the given options into the values. Exceptions end there as a Fail outcome, and
 * parseCommandLine() turns outcomes into output and the end of the process. Wiping writes zeros in
 * place, so argument count and pointers stay as they were.
 */
#include "app/command_line.h"

#include <boost/program_options.hpp>

#include <QStringList>
#include <QtDebug>

#include <array>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace po = boost::program_options;

namespace {

constexpr char pathListSeparator = ':';

// Argument bytes are taken one character per byte.
QString latin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString optionText(const po::variables_map& options, const char* name)
{
    // Call this only for an option that was given: as() throws on an empty value.
    return latin1(options[name].as<std::string>());
}

std::optional<quint16> decimalPort(const QString& text)
{
    // Five digits suffice for 65535 and cannot overflow the sum below. "00080" gives 80, while
    // "000080" is refused for its length.
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    uint value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > 0xFFFF)
        return std::nullopt;
    return static_cast<quint16>(value);
}

// Overwrites the password in the argument it was parsed from. The parser keeps each option's
// arguments as given: "-p secret" and "--pass secret" as two, "-psecret", "-npsecret" and
// "--password=secret" as one that ends with the value.
void wipePassword(int argc, char** argv, const po::parsed_options& parsed)
{
    // The parser reports no argv index, so the argument is found again by comparing its text with
    // the option's original tokens.
    for (const po::option& option : parsed.options) {
        if (option.string_key != "password" || option.value.empty() || option.original_tokens.empty())
            continue;
        const std::string& value = option.value.front();
        const std::vector<std::string>& tokens = option.original_tokens;
        for (int i = 1; i < argc; ++i) {
            const std::string_view argument(argv[i]);
            // Both neighbours must match, so a lone argument that merely equals the password is
            // not taken for it.
            if (tokens.size() == 2 && i + 1 < argc && argument == tokens[0] && std::string_view(argv[i + 1]) == tokens[1]) {
                std::memset(argv[i + 1], 0, tokens[1].size());
                return;
            }
            if (tokens.size() == 1 && argument == tokens[0] && argument.ends_with(value)) {
                // The value is the tail of the argument: in "-psecret" the wipe starts at 8 - 6 =
                // 2 and leaves "-p" readable.
                std::memset(argv[i] + argument.size() - value.size(), 0, value.size());
                return;
            }
        }
    }
}

void applyHost(const QString& text, bool httpHostGiven, StartupValues& values, bool& explicitPort)
{
    // "example:5000" splits into two parts and sets host and port; "example" alone leaves the port
    // as it was. Two or more colons are refused, which includes IPv6 addresses such as "::1".
    const QStringList parts = text.split(u':');
    if (parts.size() == 1) {
        values.host = text;
    } else if (parts.size() == 2) {
        values.host = parts[0];
        const std::optional<quint16> port = decimalPort(parts[1]);
        if (!port)
            throw std::runtime_error("invalid port \"" + parts[1].toLatin1().toStdString() + "\"");
        values.port = *port;
        // Tells parseArguments() that a later look at "nossl" must not replace this port.
        explicitPort = true;
    } else {
        throw std::runtime_error("invalid host+port specification \"" + text.toLatin1().toStdString() + "\"");
    }
    if (!httpHostGiven)
        values.webHost = values.host;
}

// A level name sets the minimum level; any other text is a filter expression.
bool applyMinLogLevel(const QString& text, LogSelection& log)
{
    // The position in this array is the stored level, so the order matters: "Warning" gives 1.
    // Names must match in full, so "warn" becomes a filter expression.
    static constexpr std::array<const char*, 4> levels{"debug", "warning", "critical", "fatal"};
    for (std::size_t level = 0; level < levels.size(); ++level) {
        if (text.compare(QLatin1String(levels[level]), Qt::CaseInsensitive) == 0) {
            log.minLogLevel = static_cast<int>(level);
            return true;
        }
    }
    qDebug("%s", qUtf8Printable(QStringLiteral("Using  \"") + text + QStringLiteral("\" as regexp ")));
    QRegularExpression filter(text);
    if (!filter.isValid())
        return false;
    log.filter = std::move(filter);
    return true;
}

} // namespace

CommandLineOutcome parseArguments(int argc, char** argv, StartupValues& values)
{
    CommandLineOutcome outcome;
    try {
        const std::string searchPathHelp =
            std::string("A ") + pathListSeparator + " separated list of directories to search for resources";
        po::options_description visible("usage: client [options] [host:port]");
        visible.add_options()
            ("help,h", "this help message")
            ("host", po::value<std::string>(), "server host")
            ("httphost", po::value<std::string>(), "http host, defaults to server host")
            ("user,u", po::value<std::string>(), "user name")
            ("password,p", po::value<std::string>(), "password")
            ("lang,l", po::value<std::string>(), "language used by client (ISO 639-2 code)")
            ("minloglevel,m", po::value<std::string>(), "minimum log level, \"debug\", \"warning\", \"critical\", \"fatal\"")
            ("searchpath,s", po::value<std::string>(), searchPathHelp.c_str())
            ("nossl,n", "don't use ssl")
            ("serverinfo,S", po::value<std::string>(), "Url to server info file")
            ("install,i", "Install custom data - called from installer");
        // Acted on by the application object; accepted here so that it is no error.
        po::options_description hidden("Hidden options");
        hidden.add_options()("debug,d", "Shows debug dialog");
        po::options_description all;
        all.add(visible).add(hidden);
        po::positional_options_description positional;
        // One bare argument is read as "host"; a second one makes the parser throw, which ends in
        // Fail.
        positional.add("host", 1);

        const po::parsed_options parsed = po::command_line_parser(argc, argv).options(all).positional(positional).run();
        // Wiped before po::store(), which throws when an option such as "user" is given twice. The
        // parsed options hold their own copies, so the password can still be read below.
        wipePassword(argc, argv, parsed);
        po::variables_map options;
        po::store(parsed, options);
        po::notify(options);

        // Checked before anything is written, so a request for help leaves the values untouched.
        if (options.count("help")) {
            std::ostringstream help;
            help << visible;
            // Only the visible group is printed, so "debug" is accepted but not listed.
            return {CommandLineOutcome::Action::ShowHelp, help.str(), {}};
        }
        bool explicitPort = false;
        if (options.count("host"))
            applyHost(optionText(options, "host"), options.count("httphost") > 0, values, explicitPort);
        if (options.count("httphost"))
            values.webHost = optionText(options, "httphost");
        if (options.count("user"))
            values.user = optionText(options, "user");
        if (options.count("password"))
            values.password = optionText(options, "password");
        if (options.count("lang"))
            values.language = optionText(options, "lang");
        if (options.count("serverinfo"))
            values.serverInfoUrlTemplate = optionText(options, "serverinfo");
        if (options.count("searchpath"))
            values.searchPaths = optionText(options, "searchpath").split(QChar::fromLatin1(pathListSeparator), Qt::SkipEmptyParts);
        // Options handled above are already in the values when an invalid filter returns here.
        if (options.count("minloglevel") && !applyMinLogLevel(optionText(options, "minloglevel"), outcome.log))
            return {CommandLineOutcome::Action::InvalidFilter, "Invalid regexp specified", {}};
        if (options.count("nossl")) {
            values.useSsl = false;
            // "example:5000 --nossl" keeps port 5000; without a port in the host argument the
            // plain port is used.
            if (!explicitPort)
                values.port = StartupValues::plainPort;
        }
        if (options.count("install"))
            values.install = true;
    } catch (const std::exception& e) {
        // The values may be partly written by now: applyHost() stores the host before it checks
        // the port.
        return {CommandLineOutcome::Action::Fail, e.what(), {}};
    }
    return outcome;
}

LogSelection parseCommandLine(int argc, char** argv, StartupValues& values)
{
    CommandLineOutcome outcome = parseArguments(argc, argv, values);
    switch (outcome.action) {
    case CommandLineOutcome::Action::Run:
        break;
    case CommandLineOutcome::Action::ShowHelp:
        std::cout << outcome.text << std::endl;
        std::exit(0);
    case CommandLineOutcome::Action::Fail:
        std::cerr << outcome.text << std::endl;
        std::exit(1);
    case CommandLineOutcome::Action::InvalidFilter:
        // qFatal() ends the program, so control does not reach the return below.
        qFatal("%s", outcome.text.c_str());
    }
    // A member of a local is not moved implicitly on return, hence the explicit move.
    return std::move(outcome.log);
}

// Works from the spelling alone, without the parser, and goes through all arguments after the
// program name instead of stopping at the first password.
void wipePasswordValues(int argc, char** argv)
{
    const auto wipe = [](char* argument) { std::memset(argument, 0, std::strlen(argument)); };
    static constexpr std::string_view longName = "password";
    // Short options that take no value and may stand before "p" in one group.
    static constexpr std::string_view flags = "hnid";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        // What follows a bare "--" is positional, so no option can start there.
        if (argument == "--")
            return;
        if (argument.starts_with("--")) {
            const std::string_view rest = argument.substr(2);
            const std::size_t equals = rest.find('=');
            const std::string_view name = rest.substr(0, equals);
            // The parser accepts shortened long names, so each non-empty beginning of "password"
            // counts, from "--p" on.
            if (name.empty() || !longName.starts_with(name))
                continue;
            // In "--password=secret" the equals sign is at 8 in the rest, so 15 - 8 - 1 = 6 bytes
            // are wiped from offset 11. Without one, the next argument is the value and is skipped
            // as an option.
            if (equals != std::string_view::npos)
                std::memset(argv[i] + 2 + equals + 1, 0, rest.size() - equals - 1);
            else if (i + 1 < argc)
                wipe(argv[++i]);
            continue;
        }
        if (!argument.starts_with('-'))
            continue;
        // Walks a group of short options: "-npsecret" passes "n", meets "p" at 2 and wipes six
        // bytes from 3. "-upeter" stops at "u", so a user name containing "p" survives.
        for (std::size_t at = 1; at < argument.size(); ++at) {
            if (flags.find(argument[at]) != std::string_view::npos)
                continue;
            if (argument[at] == 'p') {
                if (at + 1 < argument.size())
                    std::memset(argv[i] + at + 1, 0, argument.size() - at - 1);
                else if (i + 1 < argc)
                    wipe(argv[++i]);
            }
            // Any other letter takes the rest of the argument, or the next one, as its value.
            break;
        }
    }
}

// The copy must come first, since the wipe at the end destroys the password in the original
// memory.
PrivateArguments::PrivateArguments(int argc, char** argv)
    : strings_(argv, argv + argc)
    , argc_(argc)
{
    // These pointers lead into the strings themselves, so strings_ must not grow, shrink or be
    // reassigned afterwards.
    for (std::string& argument : strings_)
        pointers_.push_back(argument.data());
    // By C convention argv[argc] is null; argc_ does not count this entry.
    pointers_.push_back(nullptr);
    wipePasswordValues(argc, argv);
}
