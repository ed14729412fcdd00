#include "app/auto_center_to_parent.h"
#include "app/key_router.h"
#include "app/mahjong_dialog.h"

#include "as_the_player.h"
#include "settable_clock.h"
#include "test_main.h"
#include "window_input.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// A shown parent window with a dialog holding a plain content widget.
struct Fixture
{
    QWidget window;
    MahjongDialog* dialog;
    QWidget* content;

    explicit Fixture(QSize windowSize = QSize(400, 300), MahjongDialog::Options options = MahjongDialog::ShowCloseButton)
    {
        window.resize(windowSize);
        dialog = new MahjongDialog(&window, options);
        content = new QWidget;
        content->setWindowTitle(QStringLiteral("Content"));
        auto* layout = new QVBoxLayout(content);
        layout->addWidget(new QLabel(QStringLiteral("Hello")));
        dialog->setWidget(content);
        window.show();
        // The player's keys and where he aims them are an active window's.
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("window not active");
        dialog->showDialog(false);
        dialog->move(50, 50);
    }

    QWidget* topBar() const { return dialog->findChild<QWidget*>(QStringLiteral("topBar")); }

    // Sends a mouse event to the dialog with the pointer at a point of the parent window.
    bool mouse(QEvent::Type type, QPoint inWindow, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPoint global = window.mapToGlobal(inWindow);
        QMouseEvent event(type, QPointF(dialog->mapFromGlobal(global)), QPointF(global), QPointF(global), button,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(dialog, &event);
        return event.isAccepted();
    }
};

// A window with a field the player clicked and types into, and a dialog with a default Ok and a "&Later" button that
// came by itself beside it, on the clock of his inputs, which stands still until the test moves it; what each part
// was answered.
struct TypingFixture : Fixture
{
    SettableClock clock;
    QLineEdit* typing;
    QPushButton* ok;
    QPushButton* later;
    QStringList answers;
    // The keys that reached the window behind the dialog.
    QStringList behind;
    QAction* windowShortcut;

    struct KeysBehind : QObject
    {
        QStringList* keys;
        explicit KeysBehind(QStringList* keys) : keys(keys) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                *keys << static_cast<QKeyEvent*>(event)->text();
            return false;
        }
    } keysBehind{&behind};

    TypingFixture()
    {
        MahjongDialog::setClock(&clock);
        typing = new QLineEdit(&window);
        typing->move(0, 250);
        typing->show();
        ok = new QPushButton(QStringLiteral("Ok"), content);
        ok->setDefault(true);
        later = new QPushButton(QStringLiteral("&Later"), content);
        for (QPushButton* button : {ok, later}) {
            content->layout()->addWidget(button);
            button->show();
            QObject::connect(button, &QPushButton::clicked, [this, button] { answers << button->text(); });
        }
        windowShortcut = new QAction(&window);
        windowShortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        window.addAction(windowShortcut);
        QObject::connect(windowShortcut, &QAction::triggered, [this] { answers << QStringLiteral("window"); });
        window.installEventFilter(&keysBehind);
        // Clicked as the window system hands it over, on the clock of the keys the tests type.
        mahjong::test::WindowInput player(&window, clock);
        player.click(typing, QPoint(4, typing->height() / 2), player.stampIn(0));
        player.deliver();
        // It comes by itself, on the clock of the player's inputs.
        dialog->hide();
        asTheClient([&] { dialog->show(); });
    }
    ~TypingFixture() { MahjongDialog::setClock(nullptr); }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.focusWidget(), Qt::Key(key), modifiers);
    }
    // The player's key held down, and its auto-repeat.
    void hold(int key) { QTest::keyPress(window.focusWidget(), Qt::Key(key)); }
    void repeat(int key)
    {
        QKeyEvent again(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(window.focusWidget(), &again);
    }
    bool hasKeyboard() const { return dialog->isAncestorOf(window.focusWidget()); }
    static void tabTo(QWidget* widget) { aimAt(widget); }
    // The player clicks the box's body: he is in it.
    void enterBox()
    {
        QTest::mousePress(content, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(2, 2));
    }
};

} // namespace

class TestMahjongDialog : public QObject
{
    Q_OBJECT

private slots:
    void formParts()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MahjongDialog plain(&window);
        QCOMPARE(plain.objectName(), QStringLiteral("MahjongDialog"));
        QCOMPARE(plain.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(plain.size(), QSize(91, 29));
        QVERIFY(plain.findChild<QLabel*>(QStringLiteral("titleText")));
        QVERIFY(!plain.isVisible());
        QVERIFY(plain.findChild<QToolButton*>(QStringLiteral("closeButton"))->isHidden());
        QVERIFY(!plain.findChild<QWidget*>(QStringLiteral("topBar"))->isHidden());
        QCOMPARE(plain.layout()->objectName(), QStringLiteral("layout"));
        QCOMPARE(plain.layout()->sizeConstraint(), QLayout::SetMinAndMaxSize);

        MahjongDialog named(&window, MahjongDialog::ShowCloseButton | MahjongDialog::HideTopBar);
        QVERIFY(!named.findChild<QToolButton*>(QStringLiteral("closeButton"))->isHidden());
        QVERIFY(named.findChild<QWidget*>(QStringLiteral("topBar"))->isHidden());
    }

    void centring_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("fits") << QSize(300, 200) << QPoint(362, 284);
        // Its title bar stays in the window, from its left end.
        QTest::newRow("wider than parent") << QSize(1100, 200) << QPoint(0, 284);
        QTest::newRow("odd remainder truncates") << QSize(301, 201) << QPoint(361, 283);
    }

    void centring()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, position);
        QWidget window;
        window.resize(1024, 768);
        MahjongDialog dialog(&window);
        dialog.resize(size);
        QCOMPARE(dialog.size(), size);
        dialog.centerOnParent();
        QCOMPARE(dialog.pos(), position);
    }

    void boxCentredOverAnotherLeavesItsTitleInSight_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<int>("beneathIs");
        QTest::addColumn<QSize>("beneath");
        QTest::addColumn<QSize>("over");
        QTest::addColumn<bool>("leavesItInSight");
        const int box = MahjongDialog::ShowCloseButton;
        const int claim = MahjongDialog::PartOfPage | MahjongDialog::RunsOnAClock;
        QTest::newRow("a larger box, which would hide it whole") << QSize(600, 400) << box << QSize(200, 100)
                                                                 << QSize(300, 140) << true;
        QTest::newRow("a box a little smaller, which would leave a strip of it")
            << QSize(800, 600) << box << QSize(320, 130) << QSize(300, 119) << true;
        QTest::newRow("a box as large as the window, which cannot step aside")
            << QSize(1024, 700) << box << QSize(400, 200) << QSize(1000, 680) << false;
        // A part of the page that runs on a clock (a claim box) is to be answered in time: a box over it steps
        // aside as from any other.
        QTest::newRow("a part of the page that runs on a clock") << QSize(1024, 700) << claim << QSize(360, 120)
                                                                 << QSize(300, 140) << true;
    }

    // A box centred over another steps aside, as windows cascade on a desktop, until the title bar and the buttons
    // of the one beneath show; its own title bar and close button stay in the window. One that hides no other is
    // centred as it is.
    void boxCentredOverAnotherLeavesItsTitleInSight()
    {
        QFETCH(QSize, windowSize);
        QFETCH(int, beneathIs);
        QFETCH(QSize, beneath);
        QFETCH(QSize, over);
        QFETCH(bool, leavesItInSight);
        Fixture f(windowSize, MahjongDialog::Options(beneathIs));
        auto* ok = new QPushButton(QStringLiteral("Ok"), f.content);
        f.content->layout()->addWidget(ok);
        ok->show();
        f.dialog->resize(beneath);
        f.dialog->centerOnParent();
        auto* box = new MahjongDialog(&f.window, MahjongDialog::ShowCloseButton);
        auto* content = new QWidget;
        content->setFixedSize(over.width(),
                              over.height() - box->findChild<QWidget*>(QStringLiteral("topBar"))->sizeHint().height());
        box->setWidget(content);
        box->showDialog(true);
        QCOMPARE(box->size(), over);
        const QRect title = f.topBar()->geometry().translated(f.dialog->pos());
        const QRect button = ok->geometry().translated(f.content->mapTo(&f.window, QPoint(0, 0)));
        QCOMPARE(!box->geometry().intersects(title) && !box->geometry().intersects(button), leavesItInSight);
        QCOMPARE(box->leavesBoxesBeneathInSight(), leavesItInSight);
        QVERIFY(f.window.rect().contains(box->geometry()));

        f.dialog->hide();
        box->centerOnParent();
        QCOMPARE(box->geometry().center(), f.window.rect().center());
    }

    void showDialogCentresWhenAsked()
    {
        Fixture f(QSize(1024, 768));
        f.dialog->hide();
        f.dialog->resize(300, 200);
        f.dialog->showDialog(true);
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.dialog->pos(), QPoint(362, 284));
        f.dialog->move(1, 2);
        f.dialog->showDialog(false);
        QCOMPARE(f.dialog->pos(), QPoint(1, 2));
    }

    void dragFollowsThePointerInsideTheParent()
    {
        Fixture f;
        const QPoint grip = f.topBar()->geometry().center();
        const QPoint offset = grip;
        QVERIFY(f.mouse(QEvent::MouseButtonPress, QPoint(50, 50) + grip, Qt::LeftButton, Qt::LeftButton));

        f.mouse(QEvent::MouseMove, QPoint(200, 150), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f.dialog->pos(), QPoint(200, 150) - offset);

        // The pointer leaves the window: the dialog stays where it was.
        f.mouse(QEvent::MouseMove, QPoint(400, 150), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f.dialog->pos(), QPoint(200, 150) - offset);
        f.mouse(QEvent::MouseMove, QPoint(-1, 10), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f.dialog->pos(), QPoint(200, 150) - offset);

        // Back inside, at the same offset; the corner pixels still count as inside.
        f.mouse(QEvent::MouseMove, QPoint(399, 299), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f.dialog->pos(), QPoint(399, 299) - offset);
        f.mouse(QEvent::MouseMove, QPoint(0, 0), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f.dialog->pos(), QPoint(0, 0) - offset);

        f.mouse(QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);
        f.mouse(QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
        QCOMPARE(f.dialog->pos(), QPoint(0, 0) - offset);
    }

    void pressesThatStartNoDrag_data()
    {
        QTest::addColumn<bool>("rightButton");
        QTest::addColumn<bool>("belowTitleBar");
        QTest::newRow("right button on the title bar") << true << false;
        QTest::newRow("left button below the title bar") << false << true;
    }

    void pressesThatStartNoDrag()
    {
        QFETCH(bool, rightButton);
        QFETCH(bool, belowTitleBar);
        Fixture f;
        const QPoint at = belowTitleBar ? QPoint(5, f.topBar()->geometry().bottom() + 3) : f.topBar()->geometry().center();
        const Qt::MouseButton button = rightButton ? Qt::RightButton : Qt::LeftButton;
        // The press is taken by the dialog either way, never passed to the window beneath.
        QVERIFY(f.mouse(QEvent::MouseButtonPress, QPoint(50, 50) + at, button, button));
        f.mouse(QEvent::MouseMove, QPoint(200, 150), Qt::NoButton, button);
        QCOMPARE(f.dialog->pos(), QPoint(50, 50));
    }

    void dialogWithoutParentIsDraggedWithoutCheck()
    {
        MahjongDialog dialog(nullptr);
        dialog.resize(200, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.move(100, 100);
        const QPoint grip = dialog.findChild<QWidget*>(QStringLiteral("topBar"))->geometry().center();
        const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(dialog.mapFromGlobal(global)), QPointF(global), QPointF(global), button,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &event);
        };
        send(QEvent::MouseButtonPress, dialog.mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(5000, 4000), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(dialog.mapToGlobal(grip), QPoint(5000, 4000));
    }

    void contentThatGrowsIsKeptWithinTheParent()
    {
        Fixture f(QSize(400, 300));
        f.dialog->resize(1000, 800);
        QVERIFY(f.dialog->width() <= 400);
        QVERIFY(f.dialog->height() <= 300);
        QCOMPARE(f.dialog->size(), QSize(400, 300));

        f.dialog->resize(200, 150);
        QCOMPARE(f.dialog->size(), QSize(200, 150));
    }

    // Without a parent there is nothing to clamp to: the dialog keeps the size it is given.
    void contentOfDialogWithoutParentIsNotClamped()
    {
        MahjongDialog dialog(nullptr);
        auto* content = new QWidget;
        dialog.setWidget(content);
        dialog.showDialog(true);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.resize(700, 500);
        QCOMPARE(dialog.size(), QSize(700, 500));
        content->hide();
        content->show();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.size(), QSize(700, 500));
    }

    void frameFollowsTheContentsVisibility()
    {
        Fixture f(QSize(400, 300));
        f.content->hide();
        QVERIFY(!f.dialog->isVisible());
        f.dialog->resize(900, 900);
        f.content->show();
        QVERIFY(f.dialog->isVisible());
        QVERIFY(f.dialog->width() <= 400);
        QVERIFY(f.dialog->height() <= 300);
    }

    void setWidgetTakesTheContentsVisibility()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        MahjongDialog hidden(&window);
        hidden.show();
        hidden.setWidget(new QWidget);
        QVERIFY(hidden.isHidden());

        MahjongDialog shown(&window);
        auto* content = new QWidget(&shown);
        shown.show();
        QVERIFY(content->isVisible());
        shown.setWidget(content);
        QVERIFY(shown.isVisible());
    }

    void titlesFollowEachOther()
    {
        Fixture f;
        auto* titleText = f.dialog->findChild<QLabel*>(QStringLiteral("titleText"));
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Content"));
        QCOMPARE(titleText->text(), QStringLiteral("Content"));

        f.content->setWindowTitle(QStringLiteral("Join table"));
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Join table"));
        QCOMPARE(titleText->text(), QStringLiteral("Join table"));

        f.dialog->setWindowTitle(QStringLiteral("Watch table"));
        QCOMPARE(f.content->windowTitle(), QStringLiteral("Watch table"));
        QCOMPARE(titleText->text(), QStringLiteral("Watch table"));

        // An empty title, from either side, ends without the two passing it back and forth for ever.
        f.content->setWindowTitle(QString());
        QCOMPARE(f.dialog->windowTitle(), QString());
        QCOMPARE(titleText->text(), QString());
        f.dialog->setWindowTitle(QStringLiteral("Deposit"));
        f.dialog->setWindowTitle(QString());
        QCOMPARE(f.content->windowTitle(), QString());

        // Titles may carry a tournament's or a player's name: never read as markup.
        QCOMPARE(titleText->textFormat(), Qt::PlainText);
    }

    void closing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("close button") << 0;
        QTest::newRow("content closed") << 1;
        QTest::newRow("close()") << 2;
    }

    void closing()
    {
        QFETCH(int, how);
        Fixture f;
        QPointer<MahjongDialog> dialog = f.dialog;
        f.dialog->setAttribute(Qt::WA_DeleteOnClose);
        if (how == 0)
            f.dialog->findChild<QToolButton*>(QStringLiteral("closeButton"))->click();
        else if (how == 1)
            f.content->close();
        else
            f.dialog->close();
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
    }

    void autoCenterFollowsParentResizes()
    {
        Fixture f(QSize(400, 300));
        new AutoCenterToParent(f.dialog);
        f.dialog->resize(100, 80);
        f.window.resize(800, 600);
        QCOMPARE(f.dialog->pos(), QPoint(350, 260));
        f.window.resize(500, 400);
        QCOMPARE(f.dialog->pos(), QPoint(200, 160));
    }

    void autoCenterOfDialogWithoutParentDoesNothing()
    {
        auto dialog = std::make_unique<MahjongDialog>(nullptr);
        QPointer<AutoCenterToParent> keeper = new AutoCenterToParent(dialog.get());
        dialog->resize(100, 80);
        dialog.reset();
        QVERIFY(keeper.isNull());
    }

    // With the player's keyboard inside, the dialog answers it as a dialog does.
    void keyboard_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("okEnabled");
        QTest::addColumn<bool>("cancelSet");
        QTest::addColumn<QString>("outcome");
        const int close = MahjongDialog::ShowCloseButton;
        const int noClose = 0;
        const int escape = Qt::Key_Escape;
        const int ret = Qt::Key_Return;
        QTest::newRow("Return in a field presses the default") << close << "field" << ret << true << false << "ok";
        QTest::newRow("Enter in a field presses the default") << close << "field" << int(Qt::Key_Enter) << true << false
                                                              << "ok";
        QTest::newRow("Return on another button presses it") << close << "other" << ret << true << false << "other";
        QTest::newRow("Return with the default disabled") << close << "field" << ret << false << false << "nothing";
        QTest::newRow("Escape closes as the close button") << close << "field" << escape << true << false << "closed";
        QTest::newRow("Escape presses a set cancel button") << close << "field" << escape << true << true << "cancel";
        QTest::newRow("Escape without a close button") << noClose << "field" << escape << true << false << "nothing";
        QTest::newRow("Escape without close, with cancel") << noClose << "field" << escape << true << true << "cancel";
    }

    void keyboard()
    {
        QFETCH(int, options);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, okEnabled);
        QFETCH(bool, cancelSet);
        QFETCH(QString, outcome);
        Fixture f(QSize(400, 300), MahjongDialog::Options(options));
        auto* field = new QLineEdit(f.content);
        auto* ok = new QPushButton(QStringLiteral("Ok"), f.content);
        auto* other = new QPushButton(QStringLiteral("Other"), f.content);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), f.content);
        for (QWidget* widget : std::initializer_list<QWidget*>{field, ok, other, cancel}) {
            f.content->layout()->addWidget(widget);
            widget->show();
        }
        ok->setDefault(true);
        ok->setEnabled(okEnabled);
        if (cancelSet)
            f.dialog->setCancelButton(cancel);
        QStringList clicks;
        for (QPushButton* button : {ok, other, cancel})
            connect(button, &QPushButton::clicked, this, [&clicks, button] { clicks << button->text().toLower(); });
        TypingFixture::tabTo(focus == QLatin1String("field") ? static_cast<QWidget*>(field) : other);

        QTest::keyClick(f.window.focusWidget(), Qt::Key(key));
        if (outcome == QLatin1String("closed")) {
            QVERIFY(clicks.isEmpty());
            QVERIFY(f.dialog->isHidden());
        } else {
            QCOMPARE(clicks, outcome == QLatin1String("nothing") ? QStringList() : QStringList{outcome});
            QVERIFY(!f.dialog->isHidden());
        }
    }

    // A dialog the player asked for takes the keyboard as a dialog of the toolkit does, onto its first field, or onto
    // its default button where its first widget is a button, and gives it back where it was when it goes; asked for by
    // the client's own work, it takes nothing.
    void takeFocusStartsInTheFirstFieldAndGivesItBack()
    {
        Fixture f;
        auto* outside = new QLineEdit(&f.window);
        outside->show();
        TypingFixture::tabTo(outside);
        auto* other = new QPushButton(QStringLiteral("Other"), f.content);
        auto* field = new QLineEdit(f.content);
        auto* ok = new QPushButton(QStringLiteral("Ok"), f.content);
        for (QWidget* widget : std::initializer_list<QWidget*>{other, field, ok}) {
            f.content->layout()->addWidget(widget);
            widget->show();
        }
        asThePlayer([&] { f.dialog->takeFocus(); });
        // Without a default button the first widget takes it, a button too.
        QCOMPARE(f.window.focusWidget(), other);
        f.dialog->hide();
        QCOMPARE(f.window.focusWidget(), outside);

        ok->setDefault(true);
        asTheClient([&] { f.dialog->show(); });
        QCOMPARE(f.window.focusWidget(), outside);
        f.dialog->takeFocus();
        QCOMPARE(f.window.focusWidget(), outside);
        asThePlayer([&] { f.dialog->takeFocus(); });
        QCOMPARE(f.window.focusWidget(), ok);
        f.dialog->hide();

        // With a field first, the field.
        f.content->layout()->removeWidget(other);
        delete other;
        asThePlayer([&] { f.dialog->show(); });
        QCOMPARE(f.window.focusWidget(), field);
        // Hidden with its window page, the dialog keeps the focus where it is.
        f.window.hide();
        QCOMPARE(f.window.focusWidget(), field);
    }

    // The window hears of the dialog's own showing and hiding, not of its page's nor of the showing that takes its
    // size; a dialog it keeps hidden stays hidden.
    void windowIsToldAndDecides()
    {
        Fixture f;
        f.dialog->hide();
        struct Window : QObject
        {
            QStringList told;
            bool keepHidden = false;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() != DialogEvent::eventType())
                    return false;
                auto* dialogEvent = static_cast<DialogEvent*>(event);
                const DialogEvent::Kind kind = dialogEvent->kind();
                if (kind == DialogEvent::AboutToShow || kind == DialogEvent::Hidden)
                    told << QString::number(kind);
                if (keepHidden)
                    dialogEvent->keepHidden();
                dialogEvent->accept();
                return true;
            }
        } window;
        f.window.installEventFilter(&window);
        const QString shown = QString::number(DialogEvent::AboutToShow);
        const QString hidden = QString::number(DialogEvent::Hidden);

        auto* fresh = new MahjongDialog(&f.window);
        fresh->setWidget(new QLabel(QStringLiteral("new")));
        fresh->showDialog(true);
        QCOMPARE(window.told, QStringList{shown});
        fresh->hide();
        QCOMPARE(window.told, (QStringList{shown, hidden}));
        window.told.clear();

        window.keepHidden = true;
        f.dialog->show();
        QVERIFY(f.dialog->isHidden());
        window.keepHidden = false;
        f.dialog->show();
        QVERIFY(f.dialog->isVisible());
        // Put away with its window, the dialog itself is not hidden.
        f.window.hide();
        f.window.show();
        QCOMPARE(window.told, (QStringList{shown, shown}));
    }

    // The window also hears when the dialog may have come over what has the keyboard: shown, raised over a
    // sibling, moved or resized while shown, and asked for again (before it shows).
    void windowHearsWhatMayCoverTheKeyboard()
    {
        Fixture f;
        struct Window : QObject
        {
            QList<DialogEvent::Kind> told;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() != DialogEvent::eventType())
                    return false;
                auto* dialogEvent = static_cast<DialogEvent*>(event);
                told << dialogEvent->kind();
                dialogEvent->accept();
                return true;
            }
        } window;
        f.window.installEventFilter(&window);
        auto* other = new MahjongDialog(&f.window);
        other->setWidget(new QLabel(QStringLiteral("other")));
        other->showDialog(false);
        QCOMPARE(window.told, (QList<DialogEvent::Kind>{DialogEvent::AboutToShow, DialogEvent::Shown}));

        window.told.clear();
        f.dialog->raise();
        QCOMPARE(window.told, QList<DialogEvent::Kind>{DialogEvent::Raised});
        f.dialog->raise();
        f.dialog->move(60, 60);
        f.dialog->resize(f.dialog->width() + 10, f.dialog->height());
        QCOMPARE(window.told, (QList<DialogEvent::Kind>{DialogEvent::Raised, DialogEvent::Moved, DialogEvent::Moved}));

        // Hidden, it covers nothing; closed, it stays closed.
        window.told.clear();
        other->hide();
        other->raise();
        other->move(10, 10);
        QCOMPARE(window.told, QList<DialogEvent::Kind>{DialogEvent::Hidden});
        window.told.clear();
        other->close();
        QCOMPARE(window.told, QList<DialogEvent::Kind>{DialogEvent::Closed});
        window.told.clear();
        other->showAgain();
        QCOMPARE(window.told.first(), DialogEvent::AskedAgain);
        QVERIFY(window.told.contains(DialogEvent::Shown));
        QVERIFY(other->isVisible());
    }

    void pressAnywhereRaisesAndTakesTheKeyboard_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("focused");
        QTest::newRow("the title bar") << "topBar" << "ok";
        QTest::newRow("the body") << "text" << "ok";
        QTest::newRow("a field, which takes the keyboard itself") << "field" << "field";
    }

    // A dialog beneath another, pressed where it shows, comes in front with the keyboard, as a window on a
    // desktop does.
    void pressAnywhereRaisesAndTakesTheKeyboard()
    {
        QFETCH(QString, where);
        QFETCH(QString, focused);
        Fixture f;
        auto* text = new QLabel(QStringLiteral("text"), f.content);
        text->setObjectName(QStringLiteral("text"));
        auto* ok = new QPushButton(QStringLiteral("Ok"), f.content);
        ok->setObjectName(QStringLiteral("ok"));
        ok->setDefault(true);
        auto* field = new QLineEdit(f.content);
        field->setObjectName(QStringLiteral("field"));
        for (QWidget* widget : {static_cast<QWidget*>(text), static_cast<QWidget*>(ok), static_cast<QWidget*>(field)}) {
            f.content->layout()->addWidget(widget);
            widget->show();
        }
        auto* over = new MahjongDialog(&f.window);
        auto* overField = new QLineEdit;
        over->setWidget(overField);
        over->showDialog(false);
        over->move(f.dialog->pos() + QPoint(20, 20));
        TypingFixture::tabTo(overField);
        QCOMPARE(f.window.focusWidget(), overField);
        QCOMPARE(f.window.children().last(), over);

        auto* pressed = f.dialog->findChild<QWidget*>(where);
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(f.window.children().last(), f.dialog);
        QCOMPARE(f.window.focusWidget(), f.dialog->findChild<QWidget*>(focused));
        // Pressed again while in front, it leaves the keyboard where it is inside.
        TypingFixture::tabTo(field);
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(f.window.focusWidget(), field);
    }

    void boxByItselfAnswersOnlyAfterAPause_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("answer");
        // The Return that ends his line sends it; Escape and the box's mnemonic answer the box after his pause.
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << "nothing";
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << "nothing";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "closed";
        QTest::newRow("a mnemonic") << int(Qt::Key_L) << int(Qt::AltModifier) << "&Later";
        QTest::newRow("a shortcut of the window") << int(Qt::Key_D) << int(Qt::ControlModifier) << "window";
    }

    // A dialog that came by itself while the player types into his field: his letters and the key go on into the
    // field, and the box answers nothing while he types on, each key starting the pause again; after a pause of
    // keyPauseMs, Escape and the mnemonic answer it. The window's shortcuts work at once.
    void boxByItselfAnswersOnlyAfterAPause()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, answer);
        TypingFixture f;
        QVERIFY(f.dialog->isUnasked());
        QVERIFY(f.dialog->staysOutside());
        QCOMPARE(f.window.focusWidget(), f.typing);

        QTest::keyClicks(f.window.focusWidget(), QStringLiteral("hi all"));
        for (int time = 0; time < 3; ++time) {
            f.press(key, Qt::KeyboardModifiers(modifiers));
            f.clock.advance(MahjongDialog::keyPauseMs - 1);
        }
        const QStringList answeredAtOnce = answer == QLatin1String("window") ? QStringList{answer, answer, answer}
                                                                              : QStringList();
        QCOMPARE(f.answers, answeredAtOnce);
        QVERIFY(f.dialog->isVisible());
        QVERIFY(f.typing->text().startsWith(QStringLiteral("hi all")));

        f.clock.advance(MahjongDialog::keyPauseMs);
        f.press(key, Qt::KeyboardModifiers(modifiers));
        if (answer == QLatin1String("closed")) {
            QVERIFY(f.dialog->isHidden());
        } else if (answer == QLatin1String("nothing")) {
            QVERIFY(f.answers.isEmpty());
            QVERIFY(f.dialog->isVisible());
        } else {
            QCOMPARE(f.answers.last(), answer);
        }
        QCOMPARE(f.window.focusWidget(), f.typing);
    }

    // A dialog the player asked for is his once he could see it, as a dialog is: Return presses its default button,
    // Space the focused one; a dialog shown by the client's own work takes no keyboard and waits for his pause.
    void askedDialogAnswersAtOnce()
    {
        TypingFixture f;
        QVERIFY(f.dialog->showsWaitingForPause());
        asThePlayer([&] { f.dialog->takeFocus(); });
        QVERIFY(!f.dialog->showsWaitingForPause());
        QVERIFY(f.hasKeyboard());
        f.clock.advance(MahjongDialog::reactionMs);
        f.press(Qt::Key_Return);
        QCOMPARE(f.answers, QStringList{QStringLiteral("Ok")});
        f.press(Qt::Key_Space);
        QCOMPARE(f.answers, (QStringList{QStringLiteral("Ok"), QStringLiteral("Ok")}));
    }

    // Whether a dialog was asked for is decided as it shows: during the player's input, or with his last input
    // as the cause (the reply to his request), it is asked and takes the keyboard; shown by the client's own work,
    // or for an input that is not his last, it comes unasked and leaves the keyboard where it is. Shown again by a
    // window that brings it back with its page, it stays as it came.
    void askedOrNotIsDecidedAsItShows()
    {
        TypingFixture f;
        f.dialog->hide();
        asTheClient([&] { f.dialog->show(); });
        QVERIFY(f.dialog->isUnasked());
        QCOMPARE(f.window.focusWidget(), f.typing);
        f.dialog->hide();

        asThePlayer([&] { f.dialog->show(); });
        QVERIFY(!f.dialog->isUnasked());
        QCOMPARE(f.window.focusWidget(), f.ok);
        f.dialog->hide();
        QCOMPARE(f.window.focusWidget(), f.typing);

        PlayerInput::Serial request = 0;
        asThePlayer([&request] { request = PlayerInput::last(); });
        {
            const PlayerInput::Scope reply(request);
            f.dialog->show();
        }
        QVERIFY(!f.dialog->isUnasked());
        f.dialog->hide();
        asThePlayer([] {});
        {
            // The player did something since: the reply to his older request comes unasked.
            const PlayerInput::Scope reply(request);
            f.dialog->show();
        }
        QVERIFY(f.dialog->isUnasked());
        QCOMPARE(f.window.focusWidget(), f.typing);
        f.dialog->hide();

        struct Window : QObject
        {
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() != DialogEvent::eventType())
                    return false;
                auto* dialogEvent = static_cast<DialogEvent*>(event);
                if (dialogEvent->kind() == DialogEvent::AboutToShow)
                    dialogEvent->comesBack();
                dialogEvent->accept();
                return true;
            }
        } back;
        f.window.installEventFilter(&back);
        asThePlayer([&] { f.dialog->show(); });
        QVERIFY(f.dialog->isUnasked());
    }

    void inputEndsWhenItsHandlingEnds_data()
    {
        QTest::addColumn<bool>("key");
        QTest::newRow("a click") << false;
        QTest::newRow("a key") << true;
    }

    // The player's click or key is the cause of what its handling does, release included; what the client does
    // after it (here an event it posted to itself) answers no input of his, however long before his next press.
    void inputEndsWhenItsHandlingEnds()
    {
        QFETCH(bool, key);
        TypingFixture f;
        struct Later : QObject
        {
            PlayerInput::Serial cause = 1;
            bool event(QEvent* event) override
            {
                if (event->type() != QEvent::User)
                    return QObject::event(event);
                cause = PlayerInput::cause();
                return true;
            }
        } later;
        PlayerInput::Serial during = 0;
        QObject::connect(f.later, &QPushButton::clicked, [&during] { during = PlayerInput::cause(); });
        if (key) {
            f.enterBox();
            TypingFixture::tabTo(f.later);
            QTest::keyClick(f.later, Qt::Key_Space);
        } else {
            QTest::mouseClick(f.later, Qt::LeftButton);
        }
        QCOMPARE(during, PlayerInput::last());
        QCoreApplication::postEvent(&later, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&later, QEvent::User);
        QCOMPARE(later.cause, PlayerInput::Serial(0));
    }

    // A key that a shortcut of the window takes is an input of the player's of its own, as any key: what the
    // shortcut does answers it, not the input before.
    void shortcutIsAnInputOfItsOwn()
    {
        TypingFixture f;
        asThePlayer([] {});
        const PlayerInput::Serial before = PlayerInput::last();
        PlayerInput::Serial cause = 0;
        QObject::connect(f.windowShortcut, &QAction::triggered, [&cause] { cause = PlayerInput::cause(); });
        f.press(Qt::Key_D, Qt::ControlModifier);
        QTRY_COMPARE(f.answers, QStringList{QStringLiteral("window")});
        QVERIFY(cause > before);
        QCOMPARE(cause, PlayerInput::last());
    }

    // Two boxes carry the same mnemonic (Yes and No in English, いいえ(N) in Japanese): the mnemonic answers the box in
    // front after the player's pause, and never moves the keyboard to the other's button instead.
    void mnemonicAnswersTheBoxInFrontWhereAnotherHasIt()
    {
        TypingFixture f;
        auto* beneathLater = new QPushButton(QStringLiteral("&Later"));
        auto* beneath = new MahjongDialog(&f.window);
        beneath->setWidget(beneathLater);
        QObject::connect(beneathLater, &QPushButton::clicked, [&f] { f.answers << QStringLiteral("beneath"); });
        asTheClient([&] { beneath->showDialog(false); });
        beneath->move(200, 10);
        f.dialog->raise();
        QCOMPARE(KeyRouter::instance().boxInFront(&f.window), f.dialog);
        f.clock.advance(MahjongDialog::keyPauseMs);
        f.press(Qt::Key_L, Qt::AltModifier);
        QCOMPARE(f.answers, QStringList{QStringLiteral("&Later")});
        QCOMPARE(f.window.focusWidget(), f.typing);
    }

    void pressInTheDialogEndsTheWait_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::newRow("its body") << "body";
        QTest::newRow("a button") << "button";
    }

    // The player presses the dialog that waits: he is in it, and it answers his keys at once.
    void pressInTheDialogEndsTheWait()
    {
        QFETCH(QString, pressed);
        TypingFixture f;
        QVERIFY(f.dialog->showsWaitingForPause());
        f.press(Qt::Key_Escape);
        QVERIFY(f.dialog->isVisible());
        if (pressed == QLatin1String("body")) {
            QTest::mousePress(f.content, Qt::LeftButton, {}, QPoint(2, 2));
            QTest::mouseRelease(f.content, Qt::LeftButton, {}, QPoint(2, 2));
        } else {
            QTest::mousePress(f.later, Qt::LeftButton);
        }
        QVERIFY(!f.dialog->showsWaitingForPause());
        QVERIFY(!f.dialog->staysOutside());
        QVERIFY(f.hasKeyboard());
        f.press(Qt::Key_Return);
        QVERIFY(!f.answers.isEmpty());
    }

    // Tab never walks into the box that came by itself, before his pause or after it: it goes along the page. F6 once
    // he could see the box enters it; there, the keys are a dialog's: the arrows move between its buttons, Space
    // presses the focused one.
    void tabNeverReachesTheBoxOutsideButF6Enters()
    {
        TypingFixture f;
        auto* after = new QLineEdit(&f.window);
        after->move(200, 250);
        after->show();
        f.press(Qt::Key_Tab);
        QCOMPARE(f.window.focusWidget(), after);
        f.clock.advance(MahjongDialog::keyPauseMs);
        f.press(Qt::Key_Tab);
        QCOMPARE(f.window.focusWidget(), f.typing);
        f.press(Qt::Key_Backtab);
        QCOMPARE(f.window.focusWidget(), after);
        QVERIFY(f.dialog->staysOutside());

        mahjong::test::WindowInput player(&f.window, f.clock);
        f.dialog->hide();
        asTheClient([&] { f.dialog->show(); });
        f.clock.advance(MahjongDialog::reactionMs);
        player.key(Qt::Key_F6, QString(), player.stampIn(-1));
        player.deliver();
        QCOMPARE(f.window.focusWidget(), after);
        player.key(Qt::Key_F6, QString(), player.stampIn(0));
        player.deliver();
        QCOMPARE(f.window.focusWidget(), f.ok);
        QVERIFY(!f.dialog->staysOutside());
        QVERIFY(!f.dialog->showsWaitingForPause());
        f.press(Qt::Key_Right);
        QCOMPARE(f.window.focusWidget(), f.later);
        f.press(Qt::Key_Tab);
        QCOMPARE(f.window.focusWidget(), f.ok);
        f.press(Qt::Key_Backtab);
        QCOMPARE(f.window.focusWidget(), f.later);
        f.press(Qt::Key_Space);
        QCOMPARE(f.answers, QStringList{QStringLiteral("&Later")});
    }

    void keyHeldWhenTheBoxCameAnswersNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }

    // A key goes down in the field, and a box comes by itself while it is held: its auto-repeats go where it went
    // down and answer nothing in the box however long after, and the pause runs from its release.
    void keyHeldWhenTheBoxCameAnswersNothing()
    {
        QFETCH(int, key);
        TypingFixture f;
        f.dialog->hide();
        f.hold(key);
        asTheClient([&] { f.dialog->show(); });
        for (int repeat = 0; repeat < 30; ++repeat) {
            f.clock.advance(MahjongDialog::keyPauseMs / 10);
            f.repeat(key);
        }
        QVERIFY(f.answers.isEmpty());
        QVERIFY(f.dialog->isVisible());
        QTest::keyRelease(f.window.focusWidget(), Qt::Key(key));
        QVERIFY(f.dialog->showsWaitingForPause());
        f.press(Qt::Key_Escape);
        QVERIFY(f.dialog->isVisible());
        f.clock.advance(MahjongDialog::keyPauseMs);
        f.press(Qt::Key_Escape);
        QVERIFY(f.dialog->isHidden());
    }

    // A key pressed and let go as X11 reports a typist who lets Shift go before the key: "_" goes down and "-"
    // comes up, under the same physical key. The release ends the hold; the wait lasts the pause from it and
    // no longer, and the keys after the pause answer.
    void keyLetGoUnderAnotherKeyCodeEndsTheHold()
    {
        TypingFixture f;
        constexpr quint32 minusKey = 20;
        constexpr quint32 shiftKey = 50;
        const auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, quint32 scanCode,
                              const QString& text) {
            QKeyEvent event(type, key, modifiers, scanCode, 0, 0, text);
            QApplication::sendEvent(f.window.focusWidget(), &event);
        };
        f.dialog->hide();
        send(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, shiftKey, QString());
        send(QEvent::KeyPress, Qt::Key_Underscore, Qt::ShiftModifier, minusKey, QStringLiteral("_"));
        asTheClient([&] { f.dialog->show(); });
        send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, shiftKey, QString());
        send(QEvent::KeyRelease, Qt::Key_Minus, Qt::NoModifier, minusKey, QStringLiteral("-"));
        QCOMPARE(f.typing->text(), QStringLiteral("_"));
        QVERIFY(f.dialog->showsWaitingForPause());
        f.clock.advance(MahjongDialog::keyPauseMs);
        QVERIFY(!f.dialog->showsWaitingForPause());
        f.press(Qt::Key_Escape);
        QVERIFY(f.dialog->isHidden());
    }

    // Shown asked for while a key is down (the Return that asked for it), the dialog answers that key's
    // repeats nothing until it is let go, then answers at once.
    void askedDialogIgnoresTheKeyThatAskedForItUntilLetGo()
    {
        TypingFixture f;
        f.dialog->hide();
        f.hold(Qt::Key_Return);
        asThePlayer([&] { f.dialog->show(); });
        QVERIFY(!f.dialog->isUnasked());
        QVERIFY(f.hasKeyboard());
        f.clock.advance(MahjongDialog::reactionMs);
        f.repeat(Qt::Key_Return);
        QVERIFY(f.answers.isEmpty());
        QTest::keyRelease(f.window.focusWidget(), Qt::Key_Return);
        f.press(Qt::Key_Return);
        QCOMPARE(f.answers, QStringList{QStringLiteral("Ok")});
    }

    // While the box that came by itself waits for the pause its buttons look inactive, each key the player types
    // starting the pause again, and they look as usual once it answers: after the pause, or at once when the player
    // presses it.
    void buttonsLookInactiveWhileTheDialogWaits()
    {
        TypingFixture f;
        QVERIFY(f.dialog->showsWaitingForPause());
        QCOMPARE(f.ok->property("waitsForPause"), QVariant(true));
        f.clock.advance(MahjongDialog::keyPauseMs - 1);
        f.press(Qt::Key_Space);
        f.clock.advance(MahjongDialog::keyPauseMs - 1);
        QVERIFY(f.dialog->showsWaitingForPause());
        f.clock.advance(1);
        QVERIFY(!f.dialog->showsWaitingForPause());
        QCOMPARE(f.ok->property("waitsForPause"), QVariant(false));

        f.press(Qt::Key_A);
        QVERIFY(f.dialog->showsWaitingForPause());
        QTest::mousePress(f.content, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(f.content, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!f.dialog->showsWaitingForPause());
    }

    // Raised or dragged by the player's press, the dialog tells its window nothing to answer: it has the
    // keyboard by the press.
    void playersPressAndDragTellTheWindowNothing()
    {
        Fixture f;
        struct Window : QObject
        {
            QList<DialogEvent::Kind> told;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == DialogEvent::eventType())
                    told << static_cast<DialogEvent*>(event)->kind();
                return false;
            }
        } window;
        auto* over = new MahjongDialog(&f.window);
        over->setWidget(new QLabel(QStringLiteral("over")));
        over->showDialog(false);
        f.window.installEventFilter(&window);
        const QPoint grip = f.topBar()->geometry().center() + f.dialog->pos();
        QVERIFY(f.mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton));
        f.mouse(QEvent::MouseMove, grip + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        f.mouse(QEvent::MouseButtonRelease, grip + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(f.dialog->pos(), QPoint(80, 70));
        QCOMPARE(f.window.children().last(), f.dialog);
        QVERIFY(!window.told.contains(DialogEvent::Moved));
        QVERIFY(!window.told.contains(DialogEvent::Raised));
    }

    // A key goes to the widget with the keyboard, which hands keys on to another (as a graphics view does to the
    // widgets its scene holds): there it stays.
    void keyForAWidgetThatHandsKeysOnStaysWhereItIsHandedOn()
    {
        TypingFixture f;
        mahjong::test::WindowInput player(&f.window, f.clock);
        struct HandsKeysOn : QWidget
        {
            QLineEdit* to = nullptr;
            using QWidget::QWidget;
            void keyPressEvent(QKeyEvent* event) override { QCoreApplication::sendEvent(to, event); }
        };
        auto* view = new HandsKeysOn(&f.window);
        view->setFocusPolicy(Qt::StrongFocus);
        // What it hands keys to takes text, as a graphics view with a text item in front.
        view->setAttribute(Qt::WA_InputMethodEnabled);
        view->setGeometry(0, 0, 200, 120);
        auto* inScene = new QLineEdit(view);
        inScene->setFocusPolicy(Qt::NoFocus);
        view->to = inScene;
        view->show();
        TypingFixture::tabTo(view);
        player.key(Qt::Key_A, QStringLiteral("a"), player.stampIn(0));
        player.deliver();
        QCOMPARE(inScene->text(), QStringLiteral("a"));
        QCOMPARE(f.typing->text(), QString());
    }

    // The box that came by itself waits for the player's pause, and the client is busy for 800 ms: the Escapes he
    // pressed meanwhile, read only when it is free, were pressed before his pause was over (their stamps tell) and
    // answer nothing, however late they are read. An Escape pressed after a pause answers.
    void pauseIsJudgedByTheKeysStamps()
    {
        TypingFixture f;
        mahjong::test::WindowInput player(&f.window, f.clock);
        // The window system's stamps are known: a key read as it is pressed.
        player.key(Qt::Key_A, QStringLiteral("a"), player.stampIn(0));
        player.deliver();
        f.clock.advance(MahjongDialog::keyPauseMs);
        f.dialog->hide();
        asTheClient([&] { f.dialog->show(); });
        const quint64 came = player.stampIn(0);
        player.key(Qt::Key_Escape, QStringLiteral("\x1b"), came + 300);
        player.key(Qt::Key_Escape, QStringLiteral("\x1b"), came + 500);
        f.clock.advance(800);
        player.deliver();
        QVERIFY(f.dialog->isVisible());
        QVERIFY(f.dialog->showsWaitingForPause());

        f.clock.advance(MahjongDialog::keyPauseMs);
        player.key(Qt::Key_Escape, QStringLiteral("\x1b"), player.stampIn(0));
        player.deliver();
        QVERIFY(f.dialog->isHidden());
    }

    void clockRelation_data()
    {
        QTest::addColumn<QString>("stamps");
        QTest::newRow("one stamp a few seconds ahead") << "ahead";
        QTest::newRow("a display clock 50 ppm slow, after 12 hours") << "drift";
        QTest::newRow("the display's clock set back by three seconds") << "back";
        QTest::newRow("keys that waited 1.75 s behind the client's work, and one after") << "stall";
    }

    // The window system's stamps are related to the client's clock by the events seen. One stamped far ahead of the
    // others (a remote display, a tool that makes its own stamps) moves nothing, the relation follows a display clock
    // that drifts, and one set back starts the relation afresh at once: an asked dialog that showed a second ago
    // answers the Return pressed now. Keys that merely waited in the queue keep their time: the last of them was
    // pressed before the dialog showed, and answers nothing.
    void clockRelation()
    {
        QFETCH(QString, stamps);
        TypingFixture f;
        mahjong::test::WindowInput player(&f.window, f.clock);
        const auto typeNow = [&](qint64 late) {
            player.key(Qt::Key_A, QStringLiteral("a"), player.stampIn(-late));
            player.deliver();
        };
        typeNow(0);
        qint64 behind = 0;
        if (stamps == QLatin1String("ahead")) {
            f.clock.advance(1000);
            player.key(Qt::Key_B, QStringLiteral("b"), player.stampIn(5000));
            player.deliver();
        } else if (stamps == QLatin1String("drift")) {
            // The display's clock falls behind ours by 50 ms in every 1000 s.
            constexpr qint64 stepMs = 60000;
            for (qint64 at = stepMs; at <= 12 * 3600 * 1000; at += stepMs) {
                f.clock.advance(stepMs);
                typeNow(at / 20000);
            }
            behind = 12 * 3600 * 1000 / 20000;
        } else if (stamps == QLatin1String("back")) {
            // Set back while the player typed: every stamp from now on is three seconds behind.
            behind = 3000;
            for (int key = 0; key < 5; ++key) {
                f.clock.advance(150);
                typeNow(behind);
            }
        }
        f.clock.advance(1000);
        f.dialog->hide();
        asThePlayer([&] { f.dialog->show(); });
        QVERIFY(!f.dialog->isUnasked());
        if (stamps == QLatin1String("stall")) {
            // Typed while the client was busy showing the dialog, read 1.75 s later.
            const quint64 typedAt = player.stampIn(-10);
            player.type(QStringLiteral("bcdef"), typedAt, 60);
            player.key(Qt::Key_Return, QStringLiteral("\r"), typedAt + 300);
            f.clock.advance(1750);
            player.deliver();
            QVERIFY(f.answers.isEmpty());
            QVERIFY(f.typing->text().endsWith(QStringLiteral("bcdef")));
            return;
        }
        f.clock.advance(1000);
        player.key(Qt::Key_Return, QStringLiteral("\r"), player.stampIn(-behind));
        player.deliver();
        QVERIFY(!f.dialog->isUnasked());
        QCOMPARE(f.answers, QStringList{QStringLiteral("Ok")});
    }

    void keysInTheBoxAskedForAreADialogs_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Right, Return") << "Right Return" << "No";
        QTest::newRow("Space") << "Space" << "Yes";
        QTest::newRow("Right, Space") << "Right Space" << "No";
        QTest::newRow("Left from the first button, Return") << "Left Return" << "No";
        QTest::newRow("Tab, Return") << "Tab Return" << "No";
        QTest::newRow("Tab, Tab, Return") << "Tab Tab Return" << "Yes";
        QTest::newRow("Backtab, Space") << "Backtab Space" << "No";
        QTest::newRow("Alt+N") << "Alt+N" << "No";
        QTest::newRow("Escape") << "Escape" << "closed";
    }

    // The box the player asked for (the Leave question he opened) is his at once, and the keys in it are those of a
    // dialog of the toolkit, typed at any speed: the arrows and Tab move between its buttons and cycle within it,
    // Space presses the focused one, Return the focused or the default one, Escape closes it.
    void keysInTheBoxAskedForAreADialogs()
    {
        QFETCH(QString, keys);
        QFETCH(QString, answer);
        Fixture f;
        SettableClock clock;
        MahjongDialog::setClock(&clock);
        const auto systemClock = qScopeGuard([] { MahjongDialog::setClock(nullptr); });
        auto* page = new QPushButton(QStringLiteral("Leave"), &f.window);
        page->move(0, 250);
        page->show();
        auto* yes = new QPushButton(QStringLiteral("&Yes"), f.content);
        auto* no = new QPushButton(QStringLiteral("&No"), f.content);
        yes->setDefault(true);
        QStringList answers;
        for (QPushButton* button : {yes, no}) {
            f.content->layout()->addWidget(button);
            button->show();
            QObject::connect(button, &QPushButton::clicked, [&answers, button] { answers << button->text().mid(1); });
        }
        mahjong::test::WindowInput player(&f.window, clock);
        f.dialog->hide();
        QObject::connect(page, &QPushButton::clicked, f.dialog, [&] { f.dialog->show(); });
        player.click(page, page->rect().center(), player.stampIn(0));
        player.deliver();
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.window.focusWidget(), yes);
        // He reads the question, then types the keys at once.
        clock.advance(1000);
        quint64 at = player.stampIn(0);
        for (const QString& key : keys.split(QLatin1Char(' '))) {
            const QKeySequence sequence(key);
            const QKeyCombination combination = sequence[0];
            const int code = combination.key();
            const QString text = code == Qt::Key_Space ? QStringLiteral(" ")
                                 : code == Qt::Key_Return ? QStringLiteral("\r")
                                 : code == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                          : QString();
            player.key(code, code == Qt::Key_N ? QStringLiteral("n") : text, at, combination.keyboardModifiers());
            at += 40;
        }
        clock.advance(40 * keys.count(QLatin1Char(' ')) + 40);
        player.deliver();
        QTRY_COMPARE(answers.isEmpty() && f.dialog->isHidden() ? QStringLiteral("closed") : answers.join(QLatin1Char(',')),
                     answer);
    }

    // The box with a field that the player asked for starts in its field: what he types goes there, Tab goes on to
    // its buttons, and Return in the field presses the default button with the text typed.
    void boxWithAFieldStartsInIt()
    {
        Fixture f;
        auto* field = new QLineEdit(f.content);
        auto* ok = new QPushButton(QStringLiteral("OK"), f.content);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), f.content);
        ok->setDefault(true);
        QStringList answers;
        for (QWidget* widget : std::initializer_list<QWidget*>{field, ok, cancel}) {
            f.content->layout()->addWidget(widget);
            widget->show();
        }
        QObject::connect(ok, &QPushButton::clicked, [&] { answers << QStringLiteral("ok: ") + field->text(); });
        f.dialog->hide();
        asThePlayer([&] { f.dialog->show(); });
        QCOMPARE(f.window.focusWidget(), field);
        QTest::keyClicks(f.window.focusWidget(), QStringLiteral("pw"));
        QTest::keyClick(f.window.focusWidget(), Qt::Key_Tab);
        QCOMPARE(f.window.focusWidget(), ok);
        QTest::keyClick(f.window.focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(f.window.focusWidget(), Qt::Key_Return);
        QCOMPARE(answers, QStringList{QStringLiteral("ok: pw")});
    }

    // The widget with the keyboard hides (a list of the page goes): the keyboard goes on along the page, never into the
    // box that came by itself, whatever lies next in the window's chain.
    void keyboardHiddenUnderItGoesAlongThePage()
    {
        TypingFixture f;
        auto* after = new QLineEdit(&f.window);
        after->move(200, 250);
        after->show();
        QWidget::setTabOrder(f.typing, f.ok);
        QWidget::setTabOrder(f.later, after);
        f.typing->hide();
        QCOMPARE(f.window.focusWidget(), after);
        QVERIFY(f.dialog->staysOutside());
    }

    // Another box's mnemonics answer nothing while the player is in a box: his box's own do.
    void mnemonicsInTheBoxAreItsOwn()
    {
        TypingFixture f;
        auto* otherLater = new QPushButton(QStringLiteral("&Later"));
        auto* other = new MahjongDialog(&f.window);
        other->setWidget(otherLater);
        QObject::connect(otherLater, &QPushButton::clicked, [&f] { f.answers << QStringLiteral("other"); });
        asThePlayer([&] { other->showDialog(false); });
        other->move(200, 10);
        QVERIFY(other->isAncestorOf(f.window.focusWidget()));
        f.clock.advance(MahjongDialog::keyPauseMs);
        f.press(Qt::Key_L, Qt::AltModifier);
        QTRY_COMPARE(f.answers, QStringList{QStringLiteral("other")});
        f.enterBox();
        f.press(Qt::Key_L, Qt::AltModifier);
        QTRY_COMPARE(f.answers, (QStringList{QStringLiteral("other"), QStringLiteral("&Later")}));
    }

    // The display's clock is set back by half a second while the player types: the relation of its stamps to the
    // client's clock starts afresh with the next key, not five minutes later. His Escape after a pause since the box
    // came by itself answers it.
    void clockSetBackALittleIsCaughtByTheNextKey()
    {
        TypingFixture f;
        mahjong::test::WindowInput player(&f.window, f.clock);
        qint64 behind = 0;
        for (int key = 0; key < 6; ++key) {
            if (key == 3)
                behind = 500;
            f.clock.advance(150);
            player.key(Qt::Key_A, QStringLiteral("a"), player.stampIn(-behind));
            player.deliver();
        }
        f.clock.advance(1000);
        f.dialog->hide();
        asTheClient([&] { f.dialog->show(); });
        f.clock.advance(MahjongDialog::keyPauseMs + 100);
        player.key(Qt::Key_Escape, QStringLiteral("\x1b"), player.stampIn(-behind));
        player.deliver();
        QVERIFY(f.dialog->isHidden());
    }

    void closeButtonIsNamed()
    {
        Fixture f;
        auto* close = f.dialog->findChild<QToolButton*>(QStringLiteral("closeButton"));
        QVERIFY(close->text().isEmpty());
        QCOMPARE(close->accessibleName(), QStringLiteral("Close"));
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestMahjongDialog)
#include "tst_mahjong_dialog.moc"
