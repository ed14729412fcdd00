#include "app/auto_center_to_parent.h"
#include "app/mahjong_dialog.h"

#include "test_main.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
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
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("window not exposed");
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
        QTest::newRow("wider than parent") << QSize(1100, 200) << QPoint(-38, 284);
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
};

MAHJONG_TEST_MAIN_WIDGETS(TestMahjongDialog)
#include "tst_mahjong_dialog.moc"
