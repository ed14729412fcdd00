#pragma once
// What an input reached: a seed that plays to its end may still have reached nothing (a reply that
// nobody asked for, a message for a table that is not open). When CTest plays a seed alone, the
// environment variable MAHJONG_FUZZ_REACHES names what the seed is for, separated by spaces: signals
// as "Class::signal" (the class that declares the signal), counted on the objects the harness
// watches, and the harness's own steps by the names it counts them under; a name after "!" is what the
// seed must never reach. At the end of the input a seed that reached one of them no time, or reached
// one it must not, aborts with the names and what was reached. While fuzzing, nothing is counted.
//
// A harness that does not hand its input over checks only the process's first input, which is the
// seed: libFuzzer may play it again (to look for a leak), when what the first play left behind can
// change what it reaches. A harness whose inputs must not depend on the inputs played before them in
// the process (one session serves many inputs) hands its input to the constructor: then every play of
// the seed's bytes is checked, the replays too. CTest also plays the whole seed folder of such a
// harness in one process with MAHJONG_FUZZ_REACHES_FILE naming the seeds' reaches file
// (<folder>.reaches): every play of an input whose bytes are a seed's must reach what that seed's line
// names, wherever it comes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

class Reached : public QObject
{
public:
    Reached() : checking_(!expected().empty() && firstInput()) {}
    Reached(const std::uint8_t* data, std::size_t size)
    {
        const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
        if (qEnvironmentVariableIsSet("MAHJONG_FUZZ_REACHES_FILE")) {
            const auto seed = seedReaches().find(input);
            checking_ = seed != seedReaches().end();
            if (checking_) {
                seedName_ = seed->second.first;
                expected_ = &seed->second.second;
            }
            return;
        }
        // The process's first input is the seed, however often it is played.
        static const QByteArray seed = input;
        checking_ = !expected().empty() && input == seed;
    }
    Reached(const Reached&) = delete;
    Reached& operator=(const Reached&) = delete;

    ~Reached() override
    {
        if (checking_)
            check();
    }

    bool checking() const { return checking_; }

    // Counts every signal `object` emits from now on, QObject's own excepted.
    void watch(const QObject* object)
    {
        if (!checking() || !object)
            return;
        const QMetaObject* meta = object->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            const std::string name = std::string(method.enclosingMetaObject()->className()) + "::"
                                     + method.name().toStdString();
            // A signal with default arguments is several methods of one name.
            const auto known = slots_.find(name);
            int slot = 0;
            if (known == slots_.end()) {
                slot = static_cast<int>(names_.size());
                names_.push_back(name);
                slots_.emplace(name, slot);
            } else {
                slot = known->second;
            }
            QMetaObject::connect(object, i, this, QObject::staticMetaObject.methodCount() + slot,
                                 Qt::DirectConnection);
        }
    }

    // A step of the harness's own.
    void count(const std::string& name)
    {
        if (checking())
            ++counts_[name];
    }

    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override
    {
        id = QObject::qt_metacall(call, id, arguments);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (static_cast<std::size_t>(id) < names_.size())
            ++counts_[names_[static_cast<std::size_t>(id)]];
        return -1;
    }

private:
    static bool firstInput()
    {
        static bool first = true;
        return std::exchange(first, false);
    }

    static std::vector<std::string> namesIn(const QByteArray& value)
    {
        std::vector<std::string> list;
        for (const QByteArray& name : value.simplified().split(' '))
            if (!name.isEmpty())
                list.push_back(name.toStdString());
        return list;
    }

    static const std::vector<std::string>& expected()
    {
        static const std::vector<std::string> names = namesIn(qgetenv("MAHJONG_FUZZ_REACHES"));
        return names;
    }

    // By the seed's bytes: its name and what it reaches, from the reaches file and the seed folder beside it.
    using SeedReaches = std::map<QByteArray, std::pair<std::string, std::vector<std::string>>>;
    static const SeedReaches& seedReaches()
    {
        static const SeedReaches seeds = [] {
            SeedReaches read;
            const QString path = qEnvironmentVariable("MAHJONG_FUZZ_REACHES_FILE");
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "seed check: cannot read %s\n", qPrintable(path));
                std::abort();
            }
            const QDir folder(QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName());
            for (const QByteArray& line : file.readAll().split('\n')) {
                const qsizetype colon = line.indexOf(':');
                if (line.startsWith('#') || colon < 0)
                    continue;
                const QString name = QString::fromUtf8(line.left(colon).trimmed());
                QFile seed(folder.filePath(name));
                if (!seed.open(QIODevice::ReadOnly)) {
                    std::fprintf(stderr, "seed check: cannot read the seed %s\n", qPrintable(seed.fileName()));
                    std::abort();
                }
                read[seed.readAll()] = {name.toStdString(), namesIn(line.mid(colon + 1))};
            }
            return read;
        }();
        return seeds;
    }

    void check() const
    {
        std::string missing;
        for (const std::string& name : expected_ ? *expected_ : expected()) {
            // "!name": what the seed must never reach.
            if (name.front() == '!' ? counts_.find(name.substr(1)) != counts_.end() : counts_.find(name) == counts_.end())
                missing += " " + name;
        }
        if (missing.empty())
            return;
        std::string reached;
        for (const auto& [name, count] : counts_)
            reached += " " + name + "=" + std::to_string(count);
        std::fprintf(stderr, "seed check: %s never reached (or reached, after \"!\")%s\n  reached:%s\n",
                     seedName_.empty() ? "the seed" : seedName_.c_str(), missing.c_str(), reached.c_str());
        std::abort();
    }

    bool checking_ = false;
    // The seed played among the others, and what it reaches; else the process's first input and
    // MAHJONG_FUZZ_REACHES.
    std::string seedName_;
    const std::vector<std::string>* expected_ = nullptr;
    std::vector<std::string> names_;
    std::map<std::string, int> slots_;
    std::map<std::string, int> counts_;
};

} // namespace fuzz
