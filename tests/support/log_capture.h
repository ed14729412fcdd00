#pragma once
// Records every message of the process's message handler while it lives (debug level included),
// and passes each on to the handler that was installed before it (Qt Test's, which checks
// QTest::ignoreMessage).

#include <QList>
#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

namespace mahjong::test {

class LogCapture
{
public:
    struct Line
    {
        QtMsgType type;
        QString text;
    };

    LogCapture()
    {
        active() = this;
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_);
        active() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QList<Line>& lines() const { return lines_; }

    QStringList texts(QtMsgType type) const
    {
        QStringList result;
        for (const Line& line : lines_)
            if (line.type == type)
                result << line.text;
        return result;
    }

    bool contains(const QString& fragment) const
    {
        return std::any_of(lines_.begin(), lines_.end(),
                           [&fragment](const Line& line) { return line.text.contains(fragment); });
    }

private:
    static LogCapture*& active()
    {
        static LogCapture* capture = nullptr;
        return capture;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (LogCapture* capture = active()) {
            capture->lines_.append({type, text});
            if (capture->previous_)
                capture->previous_(type, context, text);
        }
    }

    QtMessageHandler previous_ = nullptr;
    QList<Line> lines_;
};

} // namespace mahjong::test
