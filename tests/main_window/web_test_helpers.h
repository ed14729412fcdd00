#pragma once
// Helpers of the tests that run the real web engine: evaluating a script in a page and waiting for
// loads, with bounded waits that keep the event loop running.

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>

#include <memory>

namespace web_test {

// The script's value; an invalid QVariant when the page does not answer in time.
inline QVariant evaluate(QWebEnginePage* page, const QString& script)
{
    struct Answer
    {
        bool done = false;
        QVariant value;
    };
    auto answer = std::make_shared<Answer>();
    page->runJavaScript(script, [answer](const QVariant& value) {
        answer->value = value;
        answer->done = true;
    });
    if (!QTest::qWaitFor([answer] { return answer->done; }, 15000))
        return {};
    return answer->value;
}

// Loads through the given call and waits for the load's end; its success.
template<class Load>
bool loadAndWait(QWebEnginePage* page, Load load)
{
    QSignalSpy finished(page, &QWebEnginePage::loadFinished);
    load();
    if (!finished.wait(15000))
        return false;
    return finished.last().at(0).toBool();
}

// Built-in pages from the test's own web tree, with a language directory first.
inline void useTestWebTree(const QString& language = QStringLiteral("sv"))
{
    const QString root = QStringLiteral(MAHJONG_TEST_DATA_DIR "/www");
    QDir::setSearchPaths(QStringLiteral("localwww"), {root + QLatin1Char('/') + language, root});
}

} // namespace web_test
