// Every box and dialog family of the client, rendered with the look of a real run (the application
// object's transparent window colour, the widget style and the style sheets): its text must stand
// out from what is drawn behind it.
#include "app/connection_message_boxes.h"
#include "app/debug_dialog.h"
#include "app/error_box.h"
#include "app/mahjong_application.h"
#include "app/mahjong_dialog.h"
#include "app/mahjong_style.h"
#include "app/message_box.h"
#include "app/new_version_dialog.h"
#include "app/startup.h"
#include "base/search_paths.h"

#include "next_modal.h"
#include "settable_clock.h"
#include "test_main.h"
#include "text_contrast.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QMessageBox>
#include <QProgressDialog>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using mahjong::test::TextContrast;

namespace {

const QString shownText = QStringLiteral("Server is down for maintenance");

// The visible label that shows the text, in the widget or its children.
QLabel* labelShowing(QWidget* widget, const QString& text)
{
    for (QLabel* label : widget->findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(text))
            return label;
    return nullptr;
}

std::optional<TextContrast> measure(QWidget* widget, const QString& text)
{
    QLabel* label = labelShowing(widget, text);
    if (!label)
        return std::nullopt;
    const QImage picture = widget->grab().toImage();
    const QRect area(label->mapTo(widget, QPoint(0, 0)), label->size());
    return mahjong::test::measureTextContrast(picture, area);
}

QString describe(const TextContrast& seen)
{
    return QStringLiteral("%1 text pixels, contrast %2 against %3, opaque %4")
        .arg(seen.textPixels)
        .arg(seen.ratio)
        .arg(seen.background.name())
        .arg(seen.opaque);
}

// Opens a modal box, returning once the check has closed it.
using Opener = std::function<void()>;
// Makes a window that holds the box (or is it).
using Factory = std::function<std::unique_ptr<QWidget>()>;

} // namespace

Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(Factory)

class TestBoxContrast : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void modalBoxes_data();
    void modalBoxes();
    void modelessWidgets_data();
    void modelessWidgets();
    void buttonsOfABoxThatWaitsLookInactiveAndStayReadable();
};

void TestBoxContrast::initTestCase()
{
    setupSearchPaths({});
    QApplication::setStyle(new MahjongStyle);
    static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
    QVERIFY(!qApp->styleSheet().isEmpty());
}

void TestBoxContrast::modalBoxes_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("text");
    QTest::newRow("network error") << Opener([] { ConnectionMessageBoxes().showError(shownText); }) << shownText;
    QTest::newRow("retry question") << Opener([] { ConnectionMessageBoxes().askRetry(shownText); }) << shownText;
    QTest::newRow("fatal error") << Opener([] { showErrorBox(QStringLiteral("Error"), shownText); }) << shownText;
    QTest::newRow("downtime over the splash") << Opener([] {
        SettableClock clock;
        Startup startup(clock, [](int) {});
        startup.serverDowntimeFound(shownText);
    }) << shownText;
    QTest::newRow("message box in a window") << Opener([] {
        QWidget window;
        window.show();
        QMessageBox::critical(&window, QStringLiteral("Forced logout"), shownText, QMessageBox::Ok);
    }) << shownText;
}

void TestBoxContrast::modalBoxes()
{
    QFETCH(Opener, open);
    QFETCH(QString, text);
    std::optional<TextContrast> seen;
    bool sawText = false;
    mahjong::test::onNextModal([&](QWidget* box) {
        seen = measure(box, text);
        sawText = seen.has_value();
        box->close();
    });
    open();
    QVERIFY2(sawText, "the box shows the text in a label");
    QVERIFY2(seen->readable(), qPrintable(describe(*seen)));
}

void TestBoxContrast::modelessWidgets_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("text");
    QTest::newRow("in-window message box")
        << Factory([] {
               auto window = std::make_unique<QWidget>();
               window->resize(600, 400);
               ModelessMsgBox::information(window.get(), QStringLiteral("System message"), shownText,
                                           QDialogButtonBox::Ok);
               return window;
           })
        << shownText;
    QTest::newRow("new-version dialog")
        << Factory([]() -> std::unique_ptr<QWidget> {
               return std::make_unique<NewVersionDialog>(nullptr, QStringLiteral("Saffrell"), QString(),
                                                         QUrl(QStringLiteral("https://example.invalid/c.dmg")), false);
           })
        << QStringLiteral("A new version is available!");
    QTest::newRow("download progress")
        << Factory([]() -> std::unique_ptr<QWidget> {
               auto dialog = std::make_unique<NewVersionDialog>(nullptr, QStringLiteral("Saffrell"), QString(),
                                                                QUrl(QStringLiteral("https://example.invalid/c.dmg")),
                                                                false);
               // The progress of the download is a window of its own above the dialog.
               auto* progress = dialog->findChild<QProgressDialog*>();
               progress->setLabelText(shownText);
               progress->setRange(0, 100);
               progress->setValue(40);
               return dialog;
           })
        << shownText;
    QTest::newRow("debug dialog") << Factory([]() -> std::unique_ptr<QWidget> {
        auto dialog = std::make_unique<DebugDialog>();
        dialog->setUiPath(shownText);
        return dialog;
    }) << shownText;
}

void TestBoxContrast::modelessWidgets()
{
    QFETCH(Factory, make);
    QFETCH(QString, text);
    std::unique_ptr<QWidget> widget = make();
    QVERIFY(widget);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    // The window that holds the text: the widget itself or a window of its own above it.
    QWidget* holder = widget.get();
    for (QWidget* child : widget->findChildren<QWidget*>())
        if (child->isWindow()) {
            const QList<QLabel*> labels = child->findChildren<QLabel*>();
            if (std::any_of(labels.begin(), labels.end(), [&](QLabel* label) { return label->text() == text; }))
                holder = child;
        }
    if (holder != widget.get()) {
        holder->show();
        QVERIFY(QTest::qWaitForWindowExposed(holder));
    }
    const std::optional<TextContrast> seen = measure(holder, text);
    QVERIFY2(seen, "the widget shows the text in a label");
    QVERIFY2(seen->readable(), qPrintable(describe(*seen)));
}

// A box that came unasked shows its buttons inactive until the player pauses: they look otherwise than when the box
// answers, and their text can still be read. Its default button shows no default frame until he is in the box: after
// his pause it looks as its other buttons do, and once he clicks the box it shows the frame.
void TestBoxContrast::buttonsOfABoxThatWaitsLookInactiveAndStayReadable()
{
    SettableClock clock;
    MahjongDialog::setClock(&clock);
    const auto restoreClock = qScopeGuard([] { MahjongDialog::setClock(nullptr); });
    QWidget window;
    window.resize(600, 400);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ModelessMsgBox::MsgBox* box = ModelessMsgBox::information(&window, QStringLiteral("System message"), shownText,
                                                              QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                                              QDialogButtonBox::Ok);
    auto* ok = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    auto* cancel = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    const auto look = [&](QPushButton* button) {
        return window.grab().toImage().copy(QRect(button->mapTo(&window, QPoint(0, 0)), button->size()));
    };
    // The frame of a button: its outermost ring of pixels, away from the rounded corners.
    const auto frame = [](const QImage& image) {
        QList<QRgb> ring;
        for (int x = 4; x < image.width() - 4; ++x)
            ring << image.pixel(x, 0) << image.pixel(x, image.height() - 1);
        return ring;
    };
    QVERIFY(ok->isDefault());
    QVERIFY(!box->isAncestorOf(window.focusWidget()));
    QVERIFY(box->showsWaitingForPause());
    const QImage waiting = look(ok);
    // Inactive over the whole button: inside its border, above and below its text, one flat colour.
    const QRect inside = waiting.rect().adjusted(2, 2, -2, -2);
    const QRgb flat = waiting.pixel(inside.topLeft());
    for (const int y : {inside.top(), inside.top() + 1, inside.bottom() - 1, inside.bottom()})
        for (int x = inside.left(); x <= inside.right(); ++x)
            QVERIFY2(qAbs(qGray(waiting.pixel(x, y)) - qGray(flat)) <= 2,
                     qPrintable(QStringLiteral("pixel %1,%2 differs from the button's flat colour").arg(x).arg(y)));
    const TextContrast seen = mahjong::test::measureTextContrast(waiting, waiting.rect());
    QVERIFY2(seen.readable(), qPrintable(describe(seen)));

    clock.advance(MahjongDialog::keyPauseMs);
    QVERIFY(!box->showsWaitingForPause());
    const QImage answering = look(ok);
    QVERIFY(waiting != answering);
    QCOMPARE(frame(answering), frame(look(cancel)));

    QTest::mouseClick(box->findChild<QLabel*>(QStringLiteral("messageText")), Qt::LeftButton);
    QVERIFY(!box->staysOutside());
    QVERIFY(frame(look(ok)) != frame(look(cancel)));
}

MAHJONG_TEST_MAIN_APP(TestBoxContrast, MahjongApplication)
#include "tst_box_contrast.moc"
