/*
 * Drives modeless message boxes from outside, as application code would: a factory builds and
 * shows a box, connectFinished attaches a callback, and the test then answers by click, key, close
 * or a direct call. The callbacks append their results to one shared vector, so a missing answer
 * and a doubled one both show as a wrong vector. A fresh parent window and an emptied vector are
 * set up before each test. An answered box goes away by deferred deletion, so tests settle the
 * event queue before they check that it is gone. The last test leaves the boxes aside and measures
 * the custom button row alone.
 */
#include "as_the_player.h"
#include "app/custom_dialog_button_box.h"
#include "app/mahjong_style.h"
#include "app/message_box.h"
#include "base/search_paths.h"
#include "base/translations_manager.h"

#include "test_main.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <memory>
#include <vector>

using ModelessMsgBox::MsgBox;

namespace {

// Searches by type through all descendants, so the tests don't depend on how deep the button row
// is nested. The result is used unchecked by the callers; that works for a box created with
// NoButton too, which has a row with no buttons in it.
QDialogButtonBox* buttonBoxOf(MsgBox* box)
{
    return box->findChild<QDialogButtonBox*>();
}

// Brings the application to rest after an answer: queued events first, since handling them may
// mark more objects for deletion, then the deletions themselves.
void settle()
{
    QCoreApplication::processEvents();
    // processEvents doesn't deliver deferred deletions, so without this line an answered box would
    // live on and the QPointer checks would fail. The null receiver stands for every object with
    // such an event pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // Results in the order the callbacks ran. All boxes of one test share it, so the order of
    // answers from several boxes can be compared as well.
    std::vector<int> answers;

    // Shows a Yes/No question with Yes as default and records its result. The box belongs to the
    // window and deletes itself once answered, so the returned plain pointer must not be used
    // after settle; tests that look later hold a QPointer.
    MsgBox* quitQuestion()
    {
        MsgBox* box = ModelessMsgBox::question(window.get(), QStringLiteral("Quit"),
                                               QStringLiteral("Are you sure you want to quit?"),
                                               QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
        ModelessMsgBox::connectFinished(box, [this](int result) { answers.push_back(result); });
        return box;
    }

private slots:
    // QApplication takes ownership of the style. It is set once, before any box exists, so the
    // sizes and positions measured later come from one style.
    void initTestCase() { QApplication::setStyle(new MahjongStyle); }

    // Runs before each test function and again before each data row, so rows can't see each
    // other's answers. A failed check in here keeps the test itself from running.
    void init()
    {
        answers.clear();
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Runs after failed tests too. Destroying the window takes along any child box a test left
    // open, so none reaches the next test.
    void cleanup() { window.reset(); }

    void boxIsShownCentredWithTitleTextAndButtons()
    {
        MsgBox* box = quitQuestion();
        QVERIFY(box->isVisible());
        QCOMPARE(box->parentWidget(), window.get());
        // The position is relative to the parent and uses integer division: a box 301 wide would
        // have to sit at x = (800 - 301) / 2 = 249.
        QCOMPARE(box->pos(), QPoint((800 - box->width()) / 2, (600 - box->height()) / 2));
        QCOMPARE(box->windowTitle(), QStringLiteral("Quit"));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("titleText"))->text(), QStringLiteral("Quit"));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("messageText"))->text(),
                 QStringLiteral("Are you sure you want to quit?"));
        QVERIFY(!box->findChild<QToolButton*>(QStringLiteral("closeButton"))->isHidden());
        QDialogButtonBox* buttons = buttonBoxOf(box);
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Yes | QDialogButtonBox::No);
        QVERIFY(buttons->centerButtons());
        QVERIFY(buttons->button(QDialogButtonBox::Yes)->isDefault());
        QVERIFY(!buttons->button(QDialogButtonBox::No)->isDefault());
        // Some styles put icons on standard buttons; here the button must come without one.
        QVERIFY(buttons->button(QDialogButtonBox::Yes)->icon().isNull());
        // Showing a box must not count as an answer.
        QVERIFY(answers.empty());
    }

    // The number is an index into the factories array of the test below, so the rows and the array
    // have to keep the same order.
    void eachFactoryBuildsTheSameBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("information") << 0;
        QTest::newRow("warning") << 1;
        QTest::newRow("critical") << 2;
        QTest::newRow("question") << 3;
    }

    void eachFactoryBuildsTheSameBox()
    {
        QFETCH(int, kind);
        // The array compiles only while all four factories share one signature. Default arguments
        // aren't part of a function pointer's type, so the call below has to pass the default
        // button explicitly.
        decltype(&ModelessMsgBox::information) factories[] = {&ModelessMsgBox::information, &ModelessMsgBox::warning,
                                                              &ModelessMsgBox::critical, &ModelessMsgBox::question};
        MsgBox* box = factories[kind](window.get(), QStringLiteral("Title"), QStringLiteral("Text"),
                                      QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
        QVERIFY(box->isVisible());
        QCOMPARE(buttonBoxOf(box)->standardButtons(), QDialogButtonBox::Ok);
        // With no default named, the first accepting button is the default one.
        QVERIFY(buttonBoxOf(box)->button(QDialogButtonBox::Ok)->isDefault());
    }

    // The first number picks a case of the switch, the second is the expected result: a clicked
    // button answers with its own flag value, the three ways of closing with 0, and a direct
    // onFinished with the number it was given.
    void eachWayOfAnsweringAnswersOnce_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("answer");
        QTest::newRow("No clicked") << 0 << int(QDialogButtonBox::No);
        QTest::newRow("Yes clicked") << 1 << int(QDialogButtonBox::Yes);
        QTest::newRow("title-bar close button") << 2 << 0;
        QTest::newRow("content closed") << 3 << 0;
        QTest::newRow("close()") << 4 << 0;
        QTest::newRow("ended from outside") << 5 << 42;
    }

    void eachWayOfAnsweringAnswersOnce()
    {
        QFETCH(int, how);
        QFETCH(int, answer);
        MsgBox* box = quitQuestion();
        // Turns null when the box is destroyed, so it can still be asked after settle, when the
        // plain pointer would dangle.
        QPointer<MsgBox> alive = box;
        QDialogButtonBox* buttons = buttonBoxOf(box);
        switch (how) {
        case 0: buttons->button(QDialogButtonBox::No)->click(); break;
        case 1: buttons->button(QDialogButtonBox::Yes)->click(); break;
        case 2: box->findChild<QToolButton*>(QStringLiteral("closeButton"))->click(); break;
        // The row's parent is the content inside the box. Closing just that must answer as well,
        // rather than leave an empty frame behind.
        case 3: buttons->parentWidget()->close(); break;
        case 4: box->close(); break;
        // Button flags are single bits and 42 isn't one, so this result can't be mistaken for a
        // button's answer.
        default: box->onFinished(42); break;
        }
        // The callback runs inside the click or close handling, before the box is gone.
        QCOMPARE(answers, std::vector<int>{answer});
        // Comparing the answers again afterwards shows that the deletion itself adds no further
        // one.
        settle();
        QVERIFY(alive.isNull());
        QCOMPARE(answers, std::vector<int>{answer});
    }

    // After the first click the box still exists until settle runs, so the second click and
    // close() reach live objects. The first answer wins: No is recorded, and neither Yes nor 0
    // follows it.
    void noSecondAnswerWhileTheBoxAwaitsDeletion()
    {
        MsgBox* box = quitQuestion();
        QPointer<MsgBox> alive = box;
        buttonBoxOf(box)->button(QDialogButtonBox::No)->click();
        buttonBoxOf(box)->button(QDialogButtonBox::Yes)->click();
        box->close();
        settle();
        QVERIFY(alive.isNull());
        QCOMPARE(answers, std::vector<int>{int(QDialogButtonBox::No)});
    }

    // With no button to press, the title bar's close button is the way out, and it gives 0 just as
    // it does for a box with buttons.
    void boxWithoutButtonsShowsTextAndClosesWithZero()
    {
        MsgBox* box = ModelessMsgBox::information(window.get(), QStringLiteral("Notice"), QStringLiteral("Maintenance"),
                                                  QDialogButtonBox::NoButton);
        ModelessMsgBox::connectFinished(box, [this](int result) { answers.push_back(result); });
        QVERIFY(buttonBoxOf(box)->buttons().isEmpty());
        QVERIFY(box->isVisible());
        box->findChild<QToolButton*>(QStringLiteral("closeButton"))->click();
        settle();
        QCOMPARE(answers, std::vector<int>{0});
    }

    // Flags have no order; what shows is that buttons of one role sit in ascending bit order.
    void buttonsAreAddedInAscendingBitOrder()
    {
        // Ok is 0x400, Save 0x800 and Open 0x2000, and they are named here in another order. All
        // three have the accept role, so the layout has no reason of role to move them past each
        // other.
        MsgBox* box = ModelessMsgBox::information(window.get(), QStringLiteral("Files"), QStringLiteral("Choose"),
                                                  QDialogButtonBox::Open | QDialogButtonBox::Ok | QDialogButtonBox::Save);
        QDialogButtonBox* buttons = buttonBoxOf(box);
        const int ok = buttons->button(QDialogButtonBox::Ok)->x();
        const int save = buttons->button(QDialogButtonBox::Save)->x();
        const int open = buttons->button(QDialogButtonBox::Open)->x();
        QVERIFY(ok < save);
        QVERIFY(save < open);
    }

    // Going down with the parent isn't an answer: the box is destroyed as a child, and the
    // callback must stay silent.
    void noCallbackWhenTheParentWindowGoesFirst()
    {
        QPointer<MsgBox> box = quitQuestion();
        window.reset();
        settle();
        QVERIFY(box.isNull());
        QVERIFY(answers.empty());
    }

    // The callback destroys the window, and the box with it, while the click on that box's button
    // is still being handled. Whatever runs after the callback must therefore manage without the
    // box. The recorded answer survives because it is kept in the test object.
    void callbackMayDestroyTheParentWindow()
    {
        MsgBox* box = ModelessMsgBox::question(window.get(), QStringLiteral("Leave"), QStringLiteral("Leave table?"),
                                               QDialogButtonBox::Yes | QDialogButtonBox::No);
        ModelessMsgBox::connectFinished(box, [this](int result) {
            answers.push_back(result);
            window.reset();
        });
        buttonBoxOf(box)->button(QDialogButtonBox::Yes)->click();
        settle();
        QCOMPARE(answers, std::vector<int>{int(QDialogButtonBox::Yes)});
        QVERIFY(!window);
    }

    // The boxes are answered in the order second, third, first, so the expected vector Yes, 0, No
    // also proves that each callback is tied to its own box and not to the newest one.
    void severalBoxesAnswerOnceEach()
    {
        MsgBox* first = quitQuestion();
        MsgBox* second = quitQuestion();
        MsgBox* third = quitQuestion();
        buttonBoxOf(second)->button(QDialogButtonBox::Yes)->click();
        third->close();
        buttonBoxOf(first)->button(QDialogButtonBox::No)->click();
        settle();
        QCOMPARE(answers, (std::vector<int>{int(QDialogButtonBox::Yes), 0, int(QDialogButtonBox::No)}));
    }

    // With no parent to delete it, the box depends on its own deferred deletion, which settle
    // carries out.
    void boxWithoutParentAnswersToo()
    {
        MsgBox* box = ModelessMsgBox::information(nullptr, QStringLiteral("Alone"), QStringLiteral("No window"),
                                                  QDialogButtonBox::Ok);
        ModelessMsgBox::connectFinished(box, [this](int result) { answers.push_back(result); });
        buttonBoxOf(box)->button(QDialogButtonBox::Ok)->click();
        settle();
        QCOMPARE(answers, std::vector<int>{int(QDialogButtonBox::Ok)});
    }

    void textIsNeverMarkup()
    {
        MsgBox* box = ModelessMsgBox::information(window.get(), QStringLiteral("Invitation"),
                                                  QStringLiteral("<b>bob</b> invites you"), QDialogButtonBox::Ok);
        auto* label = box->findChild<QLabel*>(QStringLiteral("messageText"));
        // This is the check that counts: text() returns the raw string in either case, but under
        // Qt's automatic format the bold tag would be interpreted and vanish from view.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), QStringLiteral("<b>bob</b> invites you"));
        box->close();
        settle();
    }

    // Qt's own button texts follow the chosen language, in boxes already open too.
    void standardButtonsFollowTheLanguage()
    {
        setupSearchPaths({});
        TranslationsManager translations;
        QVERIFY(translations.setLanguage(QStringLiteral("ja")));
        // Both boxes are opened once, under Japanese, and stay open through the later switches, so
        // the later comparisons test retranslation and not construction.
        QDialogButtonBox* question = buttonBoxOf(quitQuestion());
        QDialogButtonBox* notice = buttonBoxOf(
            ModelessMsgBox::information(window.get(), QStringLiteral("Title"), QStringLiteral("Text"),
                                        QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok));
        // Reads the four captions anew at each call, in the order Yes, No, Ok, Cancel that the
        // expected lists follow.
        const auto texts = [&] {
            return QStringList{question->button(QDialogButtonBox::Yes)->text(),
                               question->button(QDialogButtonBox::No)->text(),
                               notice->button(QDialogButtonBox::Ok)->text(),
                               notice->button(QDialogButtonBox::Cancel)->text()};
        };
        QCOMPARE(texts(), (QStringList{"はい(&Y)", "いいえ(&N)", "OK", "キャンセル"}));
        // The application posts the language change to its windows.
        const auto switchTo = [&](const char* code) {
            const bool switched = translations.setLanguage(QString::fromLatin1(code));
            // Without this the change would still be queued and the comparison would see the
            // captions of the previous language.
            settle();
            return switched;
        };

        QVERIFY(switchTo("zh_TW"));
        QCOMPARE(texts(), (QStringList{"是(&Y)", "否(&N)", "確定", "取消"}));
        QVERIFY(switchTo("zh"));
        QCOMPARE(texts(), (QStringList{"是(&Y)", "否(&N)", "确定", "取消"}));
        QVERIFY(switchTo("en"));
        QCOMPARE(texts(), (QStringList{"&Yes", "&No", "OK", "Cancel"}));
    }

    // A box the user's action brought up takes the focus on its default button; then Return presses the
    // focused button, Escape answers as the title bar's close button does, Alt and a button's letter
    // press that button.
    void keyboardAnswersABoxThatHasTheFocus_data()
    {
        // The test compares this word with "No" alone, which moves the focus to that button; any
        // other word leaves it where takeFocus put it.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("answer");
        const int yes = QDialogButtonBox::Yes;
        const int no = QDialogButtonBox::No;
        QTest::newRow("Return") << "default" << int(Qt::Key_Return) << int(Qt::NoModifier) << yes;
        // The keypad's Enter has a key code of its own and arrives with the keypad modifier, so it
        // needs its own row beside Return.
        QTest::newRow("Enter of the keypad") << "default" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << yes;
        QTest::newRow("Escape") << "default" << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0;
        QTest::newRow("Alt+N") << "default" << int(Qt::Key_N) << int(Qt::AltModifier) << no;
        QTest::newRow("Return on No") << "No" << int(Qt::Key_Return) << int(Qt::NoModifier) << no;
        QTest::newRow("Escape on No") << "No" << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0;
    }

    void keyboardAnswersABoxThatHasTheFocus()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, answer);
        // Gives the user a place to have been before the box came; the end of the test checks that
        // the focus returns to it.
        auto* typing = new QLineEdit(window.get());
        typing->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        aimAt(typing);
        MsgBox* box = quitQuestion();
        asThePlayer([&] { box->takeFocus(); });
        QCOMPARE(QApplication::focusWidget(), buttonBoxOf(box)->button(QDialogButtonBox::Yes));
        if (focus == QLatin1String("No"))
            aimAt(buttonBoxOf(box)->button(QDialogButtonBox::No));
        // Sent to whichever widget has the focus, as a real key press would be, and not to a
        // button chosen by the test.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // A button's letter presses it as a click that shows, a moment later.
        QTRY_COMPARE(answers, std::vector<int>{answer});
        // Answered, the box hands the focus back to where the user was.
        QCOMPARE(QApplication::focusWidget(), typing);
        settle();
    }

    // A box that arrives unasked leaves the focus where it is: typing goes on, and Return goes to what
    // the user types in, never to the box.
    void unaskedBoxLeavesTheTypingAlone()
    {
        auto* typing = new QLineEdit(window.get());
        typing->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        aimAt(typing);
        QTest::keyClicks(typing, QStringLiteral("hel"));
        MsgBox* box = nullptr;
        asTheClient([&] { box = quitQuestion(); });
        QCOMPARE(QApplication::focusWidget(), typing);
        // These keys again go to the current focus widget, so a box that had taken the focus would
        // receive them. The "hel" from before the box and the "lo" from after it must join to
        // "hello", and Return and Escape must leave both text and box alone.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("lo"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(typing->text(), QStringLiteral("hello"));
        QVERIFY(answers.empty());
        QVERIFY(box->isVisible());
    }

    // The hint's height is the largest minimum height; its width is the sum of the minimum widths
    // plus 30 per button, less 10. For two buttons that gives 80 + 90 + 60 - 10 = 220 by 30. The
    // formula isn't clamped, so an empty row has a width of -10.
    void buttonRowMinimumSize_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("heights");
        QTest::addColumn<QSize>("hint");
        QTest::newRow("none") << QList<int>{} << QList<int>{} << QSize(-10, 0);
        QTest::newRow("one") << QList<int>{80} << QList<int>{24} << QSize(100, 24);
        QTest::newRow("two") << QList<int>{80, 90} << QList<int>{24, 30} << QSize(220, 30);
        QTest::newRow("three") << QList<int>{10, 20, 30} << QList<int>{5, 3, 4} << QSize(140, 5);
    }

    void buttonRowMinimumSize()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, heights);
        QFETCH(QSize, hint);
        CustomDialogButtonBox box;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            // The captions need far more room than some of the minimum sizes, which shows that the
            // hint goes by minimumSize and not by the text.
            auto* button = new QPushButton(QStringLiteral("A rather long caption %1").arg(i));
            button->setMinimumSize(widths[i], heights[i]);
            box.addButton(button, QDialogButtonBox::AcceptRole);
        }
        QCOMPARE(box.minimumSizeHint(), hint);
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestMessageBox)
#include "tst_message_box.moc"
