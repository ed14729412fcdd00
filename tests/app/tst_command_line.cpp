/*
 * Checks how command line arguments become startup values, an outcome and log settings, and that a
 * password does not stay readable in the argument memory. Most tests build a writable argv from a
 * string list, pass it to the parser within this process and compare the returned outcome and the
 * filled-in values. The wiping tests keep that argv alive so that they can look at its bytes after
 * the call. The last tests start built programs instead and judge them by exit status and by what
 * they print. Tests share only constant texts and paths, so none depends on the result of another.
 */
#include "test_main.h"

#include "app/command_line.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <string>
#include <vector>

namespace {

// The arguments of one run, in writable memory as a process gets them.
class Arguments
{
public:
    // Each character becomes one Latin-1 byte, so U+00E9 is stored as the single byte 0xE9. A
    // copied object would hold pointers into the strings of its source, so pass it by reference or
    // build a new one.
    explicit Arguments(const QStringList& arguments)
    {
        // Index 0 is the program name, as in a real argv, so the first argument under test is at
        // index 1.
        storage.emplace_back("client");
        for (const QString& argument : arguments)
            storage.emplace_back(argument.toLatin1().toStdString());
        // Pointers are taken only once storage is complete. Adding a string later could reallocate
        // the vector and move the strings, which would leave earlier pointers dangling.
        for (std::string& argument : storage)
            pointers.push_back(argument.data());
        // A real argv ends with a null pointer that argc does not count. argc() is therefore taken
        // from storage and not from pointers.
        pointers.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(storage.size()); }
    char** argv() { return pointers.data(); }
    // The argument as it now stands in memory, up to its first zero byte.
    QByteArray at(int index) const { return QByteArray(storage[index].c_str()); }
    // Every byte of the argument memory, zero bytes included.
    QByteArray memory() const
    {
        QByteArray all;
        // Zeros written through argv do not change the size of the string, so bytes after a wiped
        // position are still included here. The blank keeps the end of one argument and the start
        // of the next from forming a match together.
        for (const std::string& argument : storage)
            all += QByteArray(argument.data(), static_cast<qsizetype>(argument.size())) + ' ';
        return all;
    }

private:
    std::vector<std::string> storage;
    std::vector<char*> pointers;
};

// The argument memory is gone when this returns, so the outcome and the values must not point into
// it. Tests that inspect the memory afterwards call parseArguments() on their own Arguments
// object.
CommandLineOutcome parse(const QStringList& arguments, StartupValues& values)
{
    Arguments args(arguments);
    return parseArguments(args.argc(), args.argv(), values);
}

// Compared character by character, so the blanks before some line breaks and the final newline
// count. A change to an option or its description has to be repeated here.
const QString usageText = QStringLiteral(
    "usage: client [options] [host:port]:\n"
    "  -h [ --help ]            this help message\n"
    "  --host arg               server host\n"
    "  --httphost arg           http host, defaults to server host\n"
    "  -u [ --user ] arg        user name\n"
    "  -p [ --password ] arg    password\n"
    "  -l [ --lang ] arg        language used by client (ISO 639-2 code)\n"
    "  -m [ --minloglevel ] arg minimum log level, \"debug\", \"warning\", \"critical\", \n"
    "                           \"fatal\"\n"
    "  -s [ --searchpath ] arg  A : separated list of directories to search for \n"
    "                           resources\n"
    "  -n [ --nossl ]           don't use ssl\n"
    "  -S [ --serverinfo ] arg  Url to server info file\n"
    "  -i [ --install ]         Install custom data - called from installer\n");

// The defaults stand for a run that did not finish. They differ from a normal exit with code 0 or
// 1, so a program that cannot be started fails those comparisons.
struct ProcessResult
{
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

// The build must define the directory macro as a string literal, since it is joined to the path at
// compile time. Both programs have to be built before the process tests run.
const QString probeProgram = QStringLiteral(MAHJONG_TEST_BINARY_DIR "/tests/app/cmdline_probe");
const QString clientProgram = QStringLiteral(MAHJONG_TEST_BINARY_DIR "/src/client");

ProcessResult runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ProcessResult result;
    // False means the program did not start or was still running after 30 seconds. The defaults
    // are then returned with empty output, and the QProcess destructor ends a process that is
    // still running.
    if (!process.waitForFinished(30000))
        return result;
    result.exitCode = process.exitCode();
    result.status = process.exitStatus();
    result.out = QString::fromLatin1(process.readAllStandardOutput());
    result.err = QString::fromLatin1(process.readAllStandardError());
    return result;
}

ProcessResult runProbe(const QStringList& arguments)
{
    return runProgram(probeProgram, arguments);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once per row. A failed check returns
// from the slot at once, so later lines may rely on earlier checks.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutArgumentsTheDefaultsStay()
    {
        StartupValues values;
        const CommandLineOutcome outcome = parse({}, values);
        QCOMPARE(outcome.action, CommandLineOutcome::Action::Run);
        // Host and web host are compared with a fresh object, so their default names can change
        // without touching this test. The port, the TLS flag and the URL template are fixed here
        // as literals.
        const StartupValues defaults;
        QCOMPARE(values.host, defaults.host);
        QCOMPARE(values.webHost, defaults.webHost);
        QCOMPARE(values.port, quint16(443));
        QVERIFY(values.useSsl);
        QVERIFY(!values.install);
        // Null, and not merely empty, is required: it tells an option that was not given from one
        // given with empty text.
        QVERIFY(values.language.isNull());
        QVERIFY(values.searchPaths.isEmpty());
        QCOMPARE(values.serverInfoUrlTemplate, "https://{host}/client/server_info.xml");
        QVERIFY(!outcome.log.minLogLevel);
        QVERIFY(!outcome.log.filter);
    }

    // Without a port, the port follows the TLS setting: 443 with TLS, 4123 with --nossl. A port
    // that is given stays as it is. The web host follows the host unless --httphost sets it.
    void hostPortAndTls_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("useSsl");
        QTest::addColumn<QString>("webHost");
        const QString defaultHost = StartupValues().host;
        const QString defaultWebHost = StartupValues().webHost;
        QTest::newRow("positional host") << QStringList{"gamehost"} << "gamehost" << 443 << true << "gamehost";
        QTest::newRow("positional host and port") << QStringList{"gamehost:4000"} << "gamehost" << 4000 << true << "gamehost";
        QTest::newRow("named host") << QStringList{"--host", "gamehost"} << "gamehost" << 443 << true << "gamehost";
        QTest::newRow("named host with port") << QStringList{"--host=gamehost:80"} << "gamehost" << 80 << true << "gamehost";
        QTest::newRow("http host wins") << QStringList{"--host", "gamehost", "--httphost", "webhost"} << "gamehost" << 443
                                        << true << "webhost";
        QTest::newRow("http host given first") << QStringList{"--httphost", "webhost", "gamehost:1"} << "gamehost" << 1
                                               << true << "webhost";
        QTest::newRow("http host alone") << QStringList{"--httphost", "webhost"} << defaultHost << 443 << true << "webhost";
        // An empty host part is accepted and replaces the default host, and the web host becomes
        // empty with it.
        QTest::newRow("empty host part") << QStringList{":4000"} << "" << 4000 << true << "";
        QTest::newRow("port zero") << QStringList{"host:0"} << "host" << 0 << true << "host";
        QTest::newRow("highest port") << QStringList{"host:65535"} << "host" << 65535 << true << "host";
        // Leading zeros do not switch to octal: 0080 is read as decimal 80.
        QTest::newRow("leading zeros") << QStringList{"host:0080"} << "host" << 80 << true << "host";
        // The port equals the TLS default but was given explicitly, so it must not turn into 4123.
        // Comparing the port with 443 would not be enough to decide whether to replace it.
        QTest::newRow("nossl keeps an explicit port") << QStringList{"--nossl", "host:443"} << "host" << 443 << false << "host";
        QTest::newRow("nossl without port") << QStringList{"--nossl", "host"} << "host" << 4123 << false << "host";
        QTest::newRow("nossl alone") << QStringList{"-n"} << defaultHost << 4123 << false << defaultWebHost;
        // The port does not depend on the order of the arguments, so the default can only be
        // settled once all of them are known.
        QTest::newRow("nossl after the host") << QStringList{"host:99", "-n"} << "host" << 99 << false << "host";
        QTest::newRow("plain port with tls") << QStringList{"host:4123"} << "host" << 4123 << true << "host";
    }

    void hostPortAndTls()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(bool, useSsl);
        QFETCH(QString, webHost);
        StartupValues values;
        const CommandLineOutcome outcome = parse(arguments, values);
        QCOMPARE(outcome.action, CommandLineOutcome::Action::Run);
        QCOMPARE(values.host, host);
        // The table holds int while the field is 16 bits wide. The cast gives QCOMPARE two
        // operands of the same type.
        QCOMPARE(int(values.port), port);
        QCOMPARE(values.useSsl, useSsl);
        QCOMPARE(values.webHost, webHost);
    }

    void textOptionsAndShortForms()
    {
        StartupValues values;
        // All short forms go through one run, which also shows that none of them swallows its
        // neighbour. -d takes no value and is accepted although the usage text does not list it.
        const CommandLineOutcome outcome = parse({"-u", "name", "-p", "pw", "-l", "ja", "-S", "file:///info.xml", "-i",
                                                  "-s", "/one", "-d"},
                                                 values);
        QCOMPARE(outcome.action, CommandLineOutcome::Action::Run);
        QCOMPARE(values.user, "name");
        QCOMPARE(values.password, "pw");
        QCOMPARE(values.language, "ja");
        QCOMPARE(values.serverInfoUrlTemplate, "file:///info.xml");
        QVERIFY(values.install);
        QCOMPARE(values.searchPaths, QStringList{"/one"});
    }

    void longForms()
    {
        StartupValues values;
        const CommandLineOutcome outcome =
            parse({"--user=name", "--password", "pw", "--lang", "zh_TW", "--serverinfo", "x", "--install",
                   "--searchpath", "/a:/b", "--debug", "--minloglevel", "critical"},
                  values);
        QCOMPARE(outcome.action, CommandLineOutcome::Action::Run);
        QCOMPARE(values.user, "name");
        QCOMPARE(values.password, "pw");
        QCOMPARE(values.language, "zh_TW");
        QCOMPARE(values.serverInfoUrlTemplate, "x");
        QVERIFY(values.install);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro arguments at the comma inside the braces.
        QCOMPARE(values.searchPaths, (QStringList{"/a", "/b"}));
        QCOMPARE(outcome.log.minLogLevel, std::optional<int>(2));
    }

    void searchPathDropsEmptyParts()
    {
        StartupValues values;
        // Splitting at the colons gives six parts, "", "", "/a", "", "/b" and "". The four empty
        // ones are dropped and the order of the others is kept.
        parse({"-s", "::/a::/b:"}, values);
        QCOMPARE(values.searchPaths, (QStringList{"/a", "/b"}));
    }

    void argumentBytesAreLatin1()
    {
        StartupValues values;
        // The name reaches the parser as the bytes E9 74 E9. That is not valid UTF-8, so the
        // comparison holds only if the parser decodes the bytes as Latin-1.
        parse({"-u", QString(QChar(0xE9)) + "t\u00E9"}, values);
        QCOMPARE(values.user, QString(QChar(0xE9)) + "t\u00E9");
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("text");
        // A single colon announces a port, so nothing after it is an error, unlike a host without
        // a colon, which gets the default port.
        QTest::newRow("empty port") << QStringList{"host:"} << "invalid port \"\"";
        QTest::newRow("port not a number") << QStringList{"host:abc"} << "invalid port \"abc\"";
        QTest::newRow("port above 16 bits") << QStringList{"host:65536"} << "invalid port \"65536\"";
        QTest::newRow("negative port") << QStringList{"host:-1"} << "invalid port \"-1\"";
        // As numbers, "+80" and " 80" would be within range. The port text must therefore be
        // checked for digits only, not just converted and compared with 65535.
        QTest::newRow("port with a sign") << QStringList{"host:+80"} << "invalid port \"+80\"";
        QTest::newRow("port with blanks") << QStringList{"host: 80"} << "invalid port \" 80\"";
        QTest::newRow("named host port") << QStringList{"--host", "h:x"} << "invalid port \"x\"";
        QTest::newRow("two colons") << QStringList{"a:b:c"} << "invalid host+port specification \"a:b:c\"";
        // The number of colons is checked before the port: "::" is reported as a bad specification
        // and not as an empty port.
        QTest::newRow("only colons") << QStringList{"::"} << "invalid host+port specification \"::\"";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "unrecognised option '--bogus'";
        // The message names the option by its long form even when the short one was typed. The
        // repeated option below also shows that -u and --user count as the same option.
        QTest::newRow("missing value") << QStringList{"-u"} << "the required argument for option '--user' is missing";
        QTest::newRow("repeated option") << QStringList{"-u", "a", "--user", "b"}
                                         << "option '--user' cannot be specified more than once";
        QTest::newRow("two positional arguments") << QStringList{"a", "b"}
                                                  << "too many positional options have been specified on the command line";
        // A positional argument is stored as the value of --host, so giving both is a repetition
        // and the message names --host.
        QTest::newRow("positional and named host") << QStringList{"--host", "a", "b"}
                                                   << "option '--host' cannot be specified more than once";
        QTest::newRow("bad argument wins over help") << QStringList{"-h", "--bogus"} << "unrecognised option '--bogus'";
    }

    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, text);
        StartupValues values;
        const CommandLineOutcome outcome = parse(arguments, values);
        QCOMPARE(outcome.action, CommandLineOutcome::Action::Fail);
        QCOMPARE(QString::fromStdString(outcome.text), text);
    }

    void helpListsEveryOptionButDebug()
    {
        StartupValues values;
        const CommandLineOutcome outcome = parse({"-h"}, values);
        QCOMPARE(outcome.action, CommandLineOutcome::Action::ShowHelp);
        QCOMPARE(QString::fromStdString(outcome.text), usageText);
        // The outcome has just been found equal to usageText, so checking the constant also covers
        // the text that the parser returned.
        QVERIFY(!usageText.contains("debug dialog"));
    }

    void helpComesBeforeTheHostIsChecked()
    {
        StartupValues values;
        // On its own, a:b:c is a failure. Help wins here because the host is taken apart only
        // after the options have been read, whereas an unknown option already fails during that
        // reading and wins over help.
        QCOMPARE(parse({"a:b:c", "--help"}, values).action, CommandLineOutcome::Action::ShowHelp);
    }

    // The four names are matched without regard to case and give the levels 0 to 3 in rising
    // severity. Other text is treated as a regular expression instead.
    void minLogLevel_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("level");
        QTest::newRow("debug") << "debug" << 0;
        QTest::newRow("warning in capitals") << "WARNING" << 1;
        QTest::newRow("critical mixed case") << "Critical" << 2;
        QTest::newRow("fatal") << "fatal" << 3;
    }

    void minLogLevel()
    {
        QFETCH(QString, value);
        QFETCH(int, level);
        StartupValues values;
        const CommandLineOutcome outcome = parse({"-m", value}, values);
        QCOMPARE(outcome.action, CommandLineOutcome::Action::Run);
        QCOMPARE(outcome.log.minLogLevel, std::optional<int>(level));
        QVERIFY(!outcome.log.filter);
    }

    void otherMinLogLevelTextBecomesTheFilter()
    {
        StartupValues values;
        // Must come before the call that logs the message. The text has to match exactly,
        // including the double blank and the one at the end, and the test fails if the message
        // never appears.
        QTest::ignoreMessage(QtDebugMsg, "Using  \"ERR\" as regexp ");
        const CommandLineOutcome outcome = parse({"-m", "ERR"}, values);
        QCOMPARE(outcome.action, CommandLineOutcome::Action::Run);
        QVERIFY(!outcome.log.minLogLevel);
        // This check has to precede the lines below, which dereference the filter.
        QVERIFY(outcome.log.filter);
        QCOMPARE(outcome.log.filter->pattern(), "ERR");
        // The pattern may match anywhere in a line, here the start of "ERROR". Unlike the level
        // names it is case sensitive, so "error" does not match.
        QVERIFY(outcome.log.filter->match(" [CRIT ] ERROR").hasMatch());
        QVERIFY(!outcome.log.filter->match(" [CRIT ] error").hasMatch());
    }

    void invalidFilterExpressionIsFatal()
    {
        StartupValues values;
        QTest::ignoreMessage(QtDebugMsg, "Using  \"(\" as regexp ");
        // The unclosed group makes the expression invalid. The parser reports this through the
        // outcome and does not end the process itself, which is what lets this test run inside the
        // test program.
        const CommandLineOutcome outcome = parse({"-m", "(", "-n"}, values);
        QCOMPARE(outcome.action, CommandLineOutcome::Action::InvalidFilter);
        QCOMPARE(outcome.text, "Invalid regexp specified");
    }

    void passwordIsWipedFromArgumentMemory_data()
    {
        // The second column lists how each argument reads up to its first zero byte. Only the
        // value disappears: the option letters, the long name and the equals sign remain.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArrayList>("remaining");
        QTest::newRow("short, separate") << QStringList{"-p", "s3cret", "host"} << QByteArrayList{"-p", "", "host"};
        QTest::newRow("short, adjacent") << QStringList{"-ps3cret"} << QByteArrayList{"-p"};
        QTest::newRow("sticky group") << QStringList{"-nps3cret"} << QByteArrayList{"-np"};
        QTest::newRow("sticky group, separate") << QStringList{"-np", "s3cret"} << QByteArrayList{"-np", ""};
        QTest::newRow("long, separate") << QStringList{"--password", "s3cret"} << QByteArrayList{"--password", ""};
        QTest::newRow("long, equals") << QStringList{"--password=s3cret", "-n"} << QByteArrayList{"--password=", "-n"};
        QTest::newRow("long, abbreviated") << QStringList{"--pass", "s3cret"} << QByteArrayList{"--pass", ""};
        // The value is wiped by its position and not by searching for its text, so a user name
        // with the same text stays intact.
        QTest::newRow("same text as the user") << QStringList{"-u", "s3cret", "-p", "s3cret"}
                                               << QByteArrayList{"-u", "s3cret", "-p", ""};
    }

    void passwordIsWipedFromArgumentMemory()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArrayList, remaining);
        Arguments args(arguments);
        StartupValues values;
        const CommandLineOutcome outcome = parseArguments(args.argc(), args.argv(), values);
        QCOMPARE(outcome.action, CommandLineOutcome::Action::Run);
        QCOMPARE(values.password, "s3cret");
        // Index 0 holds the program name, hence the offset of one.
        for (int i = 0; i < remaining.size(); ++i)
            QCOMPARE(args.at(i + 1), remaining[i]);
        // This looks past the first zero byte, so a value with only its first character cleared
        // would be found. One match is expected only in the row where the user name is the same
        // text.
        QCOMPARE(args.memory().count("s3cret"), values.user.isEmpty() ? 0 : 1);
    }

    // Before the application object exists: the parser has not run, so every form it could read
    // as the password is wiped, and nothing else.
    void passwordValuesAreWipedBeforeParsing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArrayList>("remaining");
        QTest::newRow("short, separate") << QStringList{"-p", "s3cret", "host"} << QByteArrayList{"-p", "", "host"};
        QTest::newRow("short, adjacent") << QStringList{"-ps3cret", "-n"} << QByteArrayList{"-p", "-n"};
        QTest::newRow("sticky group") << QStringList{"-nps3cret"} << QByteArrayList{"-np"};
        QTest::newRow("sticky group, separate") << QStringList{"-np", "s3cret"} << QByteArrayList{"-np", ""};
        QTest::newRow("long, separate") << QStringList{"--password", "s3cret"} << QByteArrayList{"--password", ""};
        QTest::newRow("long, equals") << QStringList{"--password=s3cret", "-n"} << QByteArrayList{"--password=", "-n"};
        QTest::newRow("long, abbreviated") << QStringList{"--pass", "s3cret"} << QByteArrayList{"--pass", ""};
        QTest::newRow("user and language untouched")
            << QStringList{"-u", "ann", "-lja", "--user=bob", "host:1"}
            << QByteArrayList{"-u", "ann", "-lja", "--user=bob", "host:1"};
        // The "p" in -upeter belongs to the value of -u. Looking for that letter anywhere in a
        // short group would wipe "eter".
        QTest::newRow("value of another option") << QStringList{"-upeter", "-p", "s3cret"}
                                                 << QByteArrayList{"-upeter", "-p", ""};
        // After "--" the remaining arguments are positional, so "-p" is no option there and "x" is
        // no password.
        QTest::newRow("after the end of options") << QStringList{"--", "-p", "x"} << QByteArrayList{"--", "-p", "x"};
    }

    void passwordValuesAreWipedBeforeParsing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArrayList, remaining);
        Arguments args(arguments);
        // This call works on the memory alone and hands no password back. A caller that still
        // needs the value has to copy the arguments first, as PrivateArguments does.
        wipePasswordValues(args.argc(), args.argv());
        for (int i = 0; i < remaining.size(); ++i)
            QCOMPARE(args.at(i + 1), remaining[i]);
        QVERIFY(!args.memory().contains("s3cret"));
    }

    void privateArgumentsKeepWhatTheOriginalLoses()
    {
        Arguments original({"-u", "ann", "--password", "s3cret", "host:5"});
        // The constructor copies the arguments and wipes the password in the memory it was given.
        // Here argc is 6, and index 4 holds the password.
        PrivateArguments copy(original.argc(), original.argv());
        QVERIFY(!original.memory().contains("s3cret"));
        QCOMPARE(copy.argc(), original.argc());
        // Has to be read before parseArguments() runs on the copy, because parsing wipes the
        // password there as well.
        QCOMPARE(QByteArray(copy.argv()[4]), QByteArray("s3cret"));
        QCOMPARE(copy.argv()[copy.argc()], nullptr);
        StartupValues values;
        QCOMPARE(parseArguments(copy.argc(), copy.argv(), values).action, CommandLineOutcome::Action::Run);
        QCOMPARE(values.user, "ann");
        QCOMPARE(values.password, "s3cret");
    }

    void processPrintsUsageAndExitsWithZero_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("option");
        // The file name goes into the row name, so a failure shows which program caused it and
        // rows for the two programs stay distinct.
        for (const QString& program : {probeProgram, clientProgram}) {
            const QByteArray name = QFileInfo(program).fileName().toUtf8();
            QTest::newRow(name + ", short") << program << "-h";
            QTest::newRow(name + ", long") << program << "--help";
        }
    }

    void processPrintsUsageAndExitsWithZero()
    {
        QFETCH(QString, program);
        QFETCH(QString, option);
        const ProcessResult result = runProgram(program, {option});
        QCOMPARE(result.status, QProcess::NormalExit);
        QCOMPARE(result.exitCode, 0);
        // usageText already ends with a newline, so the program's output ends with an empty line.
        QCOMPARE(result.out, usageText + "\n");
        QCOMPARE(result.err, QString());
    }

    void processReportsBadArgumentsAndExitsWithOne_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        for (const QString& program : {probeProgram, clientProgram}) {
            const QByteArray name = QFileInfo(program).fileName().toUtf8();
            QTest::newRow(name + ", bad port") << program << QStringList{"host:abc"} << "invalid port \"abc\"\n";
            QTest::newRow(name + ", port out of range")
                << program << QStringList{"--nossl", "host:70000"} << "invalid port \"70000\"\n";
            QTest::newRow(name + ", bad host")
                << program << QStringList{"a:b:c"} << "invalid host+port specification \"a:b:c\"\n";
            QTest::newRow(name + ", unknown option")
                << program << QStringList{"-h", "--bogus"} << "unrecognised option '--bogus'\n";
        }
    }

    void processReportsBadArgumentsAndExitsWithOne()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const ProcessResult result = runProgram(program, arguments);
        QCOMPARE(result.status, QProcess::NormalExit);
        QCOMPARE(result.exitCode, 1);
        // The message must go to standard error alone, and standard output must stay empty.
        QCOMPARE(result.err, error);
        QCOMPARE(result.out, QString());
    }

    void processEndsAbnormallyOnAnInvalidFilter()
    {
        const ProcessResult result = runProbe({"-m", "("});
        QCOMPARE(result.status, QProcess::CrashExit);
        // CrashExit is also what runProgram() returns for a program that did not start or finish.
        // The message on standard error proves that the probe really ran and reached the filter.
        QVERIFY2(result.err.contains("Invalid regexp specified"), qPrintable(result.err));
    }

    void processKeepsThePasswordOutOfItsArgumentMemory()
    {
        const ProcessResult result = runProbe({"-u", "player", "--password", "s3cret", "host:5"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.contains("\npassword=s3cret\n"));
        // Takes everything after the first "cmdline=" up to the end of the output. The probe must
        // therefore print the password line before it, or the last check on this text would fail.
        const QString commandLine = result.out.section("cmdline=", 1);
        QVERIFY2(commandLine.contains("-u player --password"), qPrintable(commandLine));
        QVERIFY2(commandLine.contains("host:5"), qPrintable(commandLine));
        QVERIFY2(!commandLine.contains("s3cret"), qPrintable(commandLine));
        // Already before the application object was built.
        const QString early = result.out.section("cmdlineBeforeApplication=", 1).section(u'\n', 0, 0);
        // A missing marker gives an empty string, which would pass the check for an absent
        // password. Requiring the neighbouring arguments first rules that out.
        QVERIFY2(early.contains("-u player --password"), qPrintable(early));
        QVERIFY2(!early.contains("s3cret"), qPrintable(early));
        // Cut at the first newline, so only the argument list itself is checked and not the
        // password line that the probe prints on purpose.
        const QString arguments = result.out.section("arguments=", 1).section(u'\n', 0, 0);
        QVERIFY2(arguments.contains("-u player --password"), qPrintable(arguments));
        QVERIFY2(!arguments.contains("s3cret"), qPrintable(arguments));
    }
};

MAHJONG_TEST_MAIN_CORE(TestCommandLine)
#include "tst_command_line.moc"
