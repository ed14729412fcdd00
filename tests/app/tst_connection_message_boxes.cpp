/*
 * Drives the retry question and the error box of ConnectionMessageBoxes and checks title, text,
 * icon and buttons. Both calls block until their modal box is answered, so each test first arms
 * answerModalBox, then makes the call. The armed callback copies what the box shows into a Seen
 * and answers it, after which the test goes on to compare.
 */
#include "app/connection_message_boxes.h"

#include "marking_translator.h"
#include "next_modal.h"
#include "test_main.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

struct Seen
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Looks at the modal box once it is open, then answers it with act.
void answerModalBox(Seen& seen, std::function<void(QMessageBox*)> act)
{
    // Must be armed before the blocking call. The callback holds seen by reference, so the
    // caller's Seen has to live until the box is answered, while act is copied into the callback.
    mahjong::test::onNextModal([&seen, act](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        // Copied before act runs, because answering ends the box and its properties are needed
        // later.
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        act(box);
    });
}

} // namespace

class TestConnectionMessageBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void retryQuestion_data();
    void retryQuestion();
    void errorBox();
    void titlesAreTranslated();
};

void TestConnectionMessageBoxes::retryQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("retry");
    QTest::newRow("retry") << int(QMessageBox::Retry) << true;
    QTest::newRow("abort") << int(QMessageBox::Abort) << false;
    // No button was chosen: 0 is QMessageBox::NoButton, so it can't be mistaken for a real answer.
    // Dismissing the question has to count as not retrying.
    QTest::newRow("closed") << 0 << false;
}

void TestConnectionMessageBoxes::retryQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, retry);
    ConnectionMessageBoxes boxes;
    Seen seen;
    answerModalBox(seen, [answer](QMessageBox* box) {
        if (answer == 0)
            box->close();
        else
            box->button(static_cast<QMessageBox::StandardButton>(answer))->click();
    });
    QCOMPARE(boxes.askRetry(QStringLiteral("Host example.org not found, retry?")), retry);
    QCOMPARE(seen.title, QStringLiteral("Error"));
    QCOMPARE(seen.text, QStringLiteral("Host example.org not found, retry?"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::Retry | QMessageBox::Abort);
}

void TestConnectionMessageBoxes::errorBox()
{
    ConnectionMessageBoxes boxes;
    Seen seen;
    answerModalBox(seen, [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    boxes.showError(QStringLiteral("Unable to establish secure connection to server"));
    QCOMPARE(seen.title, QStringLiteral("Error"));
    QCOMPARE(seen.text, QStringLiteral("Unable to establish secure connection to server"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestConnectionMessageBoxes::titlesAreTranslated()
{
    mahjong::test::MarkingTranslator translator({QStringLiteral("ConnectionMessageBoxes")});
    translator.install();
    ConnectionMessageBoxes boxes;
    Seen retry;
    answerModalBox(retry, [](QMessageBox* box) { box->close(); });
    boxes.askRetry(QStringLiteral("Host example.org not found, retry?"));
    Seen error;
    answerModalBox(error, [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    boxes.showError(QStringLiteral("Unable to establish secure connection to server"));
    // Taken out before the comparisons, since a failing QCOMPARE returns from the test at once and
    // would leave the translator installed.
    translator.remove();
    QCOMPARE(retry.title, QStringLiteral("<Error>"));
    QCOMPARE(error.title, QStringLiteral("<Error>"));
}

MAHJONG_TEST_MAIN_WIDGETS(TestConnectionMessageBoxes)
#include "tst_connection_message_boxes.moc"
