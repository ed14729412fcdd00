// The avatar chooser: the built-in pictures in name order with the overlay on the chosen one, the
// choice by double click, "Ok" and Return, an own picture from a file (the file dialog replaced),
// with its scaling, its warnings and the formats and sizes it refuses, and the wait cursor that
// either answer ends. tools/account_screenshot draws it for the docs.
#include "as_the_player.h"
#include "test_main.h"

#include "log_capture.h"

#include "app/message_box.h"
#include "base/search_paths.h"
#include "main_window/avatar.h"
#include "main_window/avatar_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using mahjong::test::LogCapture;
using ModelessMsgBox::MsgBox;

namespace {

// The chooser with the file dialog replaced by a given answer.
class TestableAvatarDialog : public AvatarDialog
{
public:
    using AvatarDialog::AvatarDialog;
    // A test sets this before it presses the custom button. Left unset, it plays a file dialog
    // closed without a choice.
    QString chosenFile;
    // Tells a button that asked for a file and got none from a button that did nothing.
    int fileDialogs = 0;

protected:
    // A real file dialog would wait for a user, so the test answers in its place and counts the
    // call.
    QString chooseImageFile() override
    {
        ++fileDialogs;
        return chosenFile;
    }
};

// A chooser shown on an active main window, new for each test or data row. The readers look the
// widgets up by object name at each call, so a renamed widget gives them null.
struct Chooser
{
    Chooser()
    {
        window.resize(600, 500);
        // The window is the dialog's parent and deletes it, so nothing here does.
        dialog = new TestableAvatarDialog(&window);
        window.show();
        dialog->show();
        window.activateWindow();
        // Key and focus checks need this: QApplication::focusWidget() is null while no window of
        // the application is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QListView* view() const { return dialog->findChild<QListView*>(QStringLiteral("avatarView")); }
    QPushButton* button(const char* name) const { return dialog->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // The search goes through the whole tree below the window, so a box is found whether the
    // window or the chooser is its parent.
    QList<MsgBox*> boxes() const { return window.findChildren<MsgBox*>(); }
    // Needs at least one box, as last() may not be called on an empty list. The tests compare the
    // number of boxes first.
    QString lastBoxText() const { return boxes().last()->findChild<QLabel*>(QStringLiteral("messageText"))->text(); }

    QMainWindow window;
    TestableAvatarDialog* dialog;
};

// The model hands out an Avatar under DisplayRole. An index without one gives a default Avatar,
// not an error.
QImage pictureOf(const QModelIndex& index)
{
    return index.data(Qt::DisplayRole).value<Avatar>().image();
}

// A picture of one colour. A new QImage has undefined pixels until it is filled.
QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot once for each row
// of the function with its name and "_data". State that outlives a test is the search paths, the
// override cursors and the files directory; init() puts the first two right.
class TestAvatarDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void builtInAvatarsInNameOrderWithTheFirstChosen();
    void overlayIsDrawnOnlyOnTheSelectedEntry();
    void choosingEmitsThePictureAndWaits_data();
    void choosingEmitsThePictureAndWaits();
    void emptyAvatarDirectoryOffersNothing();
    void brokenBuiltInPictureIsSkippedWithAWarning();
    void ownPictureIsScaledToFit_data();
    void ownPictureIsScaledToFit();
    void ownPictureRefusals_data();
    void ownPictureRefusals();
    void noFileChosenDoesNothing();
    void bothAnswersEndTheWait();
    void languageChangeKeepsTheList();
    void keyboardOnTheButtons();

private:
    // Shared by the tests and their rows and removed with the test object. Each refusal has a file
    // of its own, while the scaling rows overwrite one file in turn.
    QTemporaryDir files;
};

// Qt Test calls this before each test function and again before each data row.
void TestAvatarDialog::init()
{
    // Two tests point "avatars" at temporary directories that are gone when they end, so the paths
    // are set anew.
    setupSearchPaths({});
    // Override cursors form a stack, and a test may end with some still on it, as the choosing
    // tests do. The loop empties it, so that a check for no cursor sees just its own test's work.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TestAvatarDialog::builtInAvatarsInNameOrderWithTheFirstChosen()
{
    Chooser c;
    QAbstractItemModel* model = c.view()->model();
    QCOMPARE(model->rowCount(), 32);
    QCOMPARE(model->columnCount(), 1);
    const QImage butterfly(QStringLiteral("resources:/avatars/butterfly.png"));
    QVERIFY(!butterfly.isNull());
    QCOMPARE(pictureOf(model->index(0, 0)), butterfly);
    // Row 31 is the last of the 32, and the "z_" of its file name puts it there in name order.
    QCOMPARE(pictureOf(model->index(31, 0)), QImage(QStringLiteral("resources:/avatars/z_default_avatar_yellow.png")));
    for (int row = 0; row < model->rowCount(); ++row) {
        QCOMPARE(pictureOf(model->index(row, 0)).size(), QSize(64, 64));
        QVERIFY(!(model->flags(model->index(row, 0)) & Qt::ItemIsEditable));
    }
    QCOMPARE(c.view()->currentIndex(), model->index(0, 0));
    QVERIFY(c.view()->selectionModel()->isSelected(model->index(0, 0)));
    // The 64 pixel picture with a margin of 2 on each side: 64 + 2 + 2 = 68.
    QCOMPARE(c.view()->sizeHintForIndex(model->index(0, 0)), QSize(68, 68));
    // No title bar.
    QVERIFY(!c.dialog->findChild<QLabel*>(QStringLiteral("titleText"))->isVisible());
}

void TestAvatarDialog::overlayIsDrawnOnlyOnTheSelectedEntry()
{
    const QImage picture = filled({64, 64}, Qt::blue);
    const Avatar avatar(picture);
    QStyleOptionViewItem option;
    // An entry of the size hint's 68 by 68, covering 10 to 77 both ways. The 64 pixel picture in
    // its middle covers 12 to 75.
    option.rect = QRect(10, 10, 68, 68);
    for (bool selected : {false, true}) {
        // On black, any other colour at a pixel shows that something was painted there.
        QImage canvas = filled({100, 100}, Qt::black);
        QPainter painter(&canvas);
        option.state = selected ? QStyle::State_Selected : QStyle::State_None;
        avatar.paint(&painter, option);
        // The painter must let go of the canvas before its pixels are read.
        painter.end();
        // The picture's corner at the centre (44, 44) less half its size.
        QCOMPARE(canvas.pixelColor(12, 12), QColor(Qt::blue));
        // One pixel outside the picture's upper left corner, black in both states: the overlay
        // does not reach there. The next check takes x = 77, two pixels past the picture's last
        // column at 75 and the last column of the entry.
        QCOMPARE(canvas.pixelColor(11, 11), QColor(Qt::black));
        // The overlay reaches two pixels beyond the picture to the right and below.
        QCOMPARE(canvas.pixelColor(77, 40) != QColor(Qt::black), selected);
    }
}

// Four ways to choose that must end in the same signal and the same wait.
void TestAvatarDialog::choosingEmitsThePictureAndWaits_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double click") << "double click";
    QTest::newRow("ok") << "ok";
    QTest::newRow("return") << "return";
    QTest::newRow("enter") << "enter";
}

void TestAvatarDialog::choosingEmitsThePictureAndWaits()
{
    QFETCH(QString, how);
    Chooser c;
    QSignalSpy chosen(c.dialog, &AvatarDialog::changeAvatar);
    // Not the first entry, which is current from the start: the emitted picture then shows that
    // the choice was followed.
    const QModelIndex third = c.view()->model()->index(2, 0);
    c.view()->setCurrentIndex(third);
    if (how == QStringLiteral("double click")) {
        // The view's signal is emitted directly, so the test needs no mouse position for the
        // entry.
        emit c.view()->doubleClicked(third);
    } else if (how == QStringLiteral("ok")) {
        QTest::mouseClick(c.button("okButton"), Qt::LeftButton);
    } else {
        aimAt(c.view());
        QTest::keyClick(c.view(), how == QStringLiteral("return") ? Qt::Key_Return : Qt::Key_Enter);
    }
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].value<QImage>(), pictureOf(third));
    // Choosing does not close the chooser. It stays open under the wait cursor until an answer
    // comes, as bothAnswersEndTheWait() shows.
    QVERIFY(QApplication::overrideCursor());
    QVERIFY(c.dialog->isVisible());
}

// Opened by the player, the chooser starts in its list of pictures, as a dialog starts in its first widget: Return
// there chooses the current picture, as its default Ok; Space on Ok, where he tabs, chooses as well; without a title
// bar, Escape gives its Cancel.
void TestAvatarDialog::keyboardOnTheButtons()
{
    Chooser c;
    QSignalSpy chosen(c.dialog, &AvatarDialog::changeAvatar);
    asThePlayer([&] { c.dialog->takeFocus(); });
    QCOMPARE(QApplication::focusWidget(), c.view());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(chosen.size(), 1);
    // No answer comes in this test, so it takes off the cursor of each choice itself.
    QApplication::restoreOverrideCursor();
    while (QApplication::focusWidget() != c.button("okButton")) {
        QWidget* const before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        // Each Tab must move the focus and keep it inside the chooser. Otherwise the loop could
        // press Tab forever on a widget that holds the focus.
        QVERIFY(QApplication::focusWidget() != before && c.dialog->isAncestorOf(QApplication::focusWidget()));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(chosen.size(), 2);
    QApplication::restoreOverrideCursor();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!c.dialog->isVisible());
    // Still the two choices from before: Escape closed the chooser without emitting a picture.
    QCOMPARE(chosen.size(), 2);
}

void TestAvatarDialog::emptyAvatarDirectoryOffersNothing()
{
    QTemporaryDir empty;
    // Set before the chooser is made, so that it finds no pictures from the start.
    QDir::setSearchPaths(QStringLiteral("avatars"), {empty.path()});
    Chooser c;
    QSignalSpy chosen(c.dialog, &AvatarDialog::changeAvatar);
    QCOMPARE(c.view()->model()->rowCount(), 0);
    QVERIFY(!c.view()->currentIndex().isValid());
    QTest::mouseClick(c.button("okButton"), Qt::LeftButton);
    c.view()->setFocus();
    QTest::keyClick(c.view(), Qt::Key_Return);
    // Neither Ok nor Return emits anything without a current entry, and no wait begins that
    // nothing would end.
    QCOMPARE(chosen.size(), 0);
    QVERIFY(!QApplication::overrideCursor());
}

void TestAvatarDialog::brokenBuiltInPictureIsSkippedWithAWarning()
{
    QTemporaryDir dir;
    QVERIFY(filled({32, 16}, Qt::red).save(dir.filePath(QStringLiteral("b.png"))));
    // Named to come before b.png, so the good picture is listed only if loading goes on after the
    // broken one.
    QFile broken(dir.filePath(QStringLiteral("a.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing writes the buffered text to disk before the chooser reads the file.
    broken.close();
    // A valid PNG under another suffix. The single row expected below shows that it is left out by
    // its name, not its contents.
    QVERIFY(filled({8, 8}, Qt::green).save(dir.filePath(QStringLiteral("c.txt")), "PNG"));
    QDir::setSearchPaths(QStringLiteral("avatars"), {dir.path()});
    const QString warning = QStringLiteral("failed to load default avatar from \"%1\"").arg(broken.fileName());
    // Must stand before the chooser is made, which gives the warning. Qt Test also fails the test
    // if the announced message never comes.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    Chooser c;
    QCOMPARE(c.view()->model()->rowCount(), 1);
    // Scaled to fit, also upwards.
    QCOMPARE(pictureOf(c.view()->model()->index(0, 0)).size(), QSize(64, 32));
}

// The longer side becomes 64 and the other keeps the ratio: 128 x 64 is halved to 64 x 32, 32 x 32
// is doubled, and 50 x 200 is scaled by 0.32 to 16 x 64.
void TestAvatarDialog::ownPictureIsScaledToFit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("emitted");
    QTest::newRow("large png") << QSize(128, 64) << QByteArray("PNG") << QSize(64, 32);
    QTest::newRow("small png") << QSize(32, 32) << QByteArray("PNG") << QSize(64, 64);
    QTest::newRow("tall jpeg") << QSize(50, 200) << QByteArray("JPEG") << QSize(16, 64);
}

void TestAvatarDialog::ownPictureIsScaledToFit()
{
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    QFETCH(QSize, emitted);
    // Without a suffix the name says nothing of the format, so save() is told it and the chooser
    // has to find it in the contents.
    const QString file = files.filePath(QStringLiteral("own-picture"));
    QVERIFY(filled(size, Qt::darkCyan).save(file, format.constData()));
    Chooser c;
    c.dialog->chosenFile = file;
    QSignalSpy chosen(c.dialog, &AvatarDialog::changeAvatar);
    QTest::mouseClick(c.button("customButton"), Qt::LeftButton);
    QCOMPARE(c.dialog->fileDialogs, 1);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].value<QImage>().size(), emitted);
    QVERIFY(QApplication::overrideCursor());
    QVERIFY(c.boxes().isEmpty());
}

// A missing file and one without read permission share a message, as do text and a BMP, and the
// two kinds of too large.
void TestAvatarDialog::ownPictureRefusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing" << "The file %1 is unreadable";
    QTest::newRow("unreadable") << "unreadable" << "The file %1 is unreadable";
    QTest::newRow("not an image") << "text" << "The file %1 is an invalid image";
    QTest::newRow("bmp") << "bmp" << "The file %1 is an invalid image";
    QTest::newRow("too many pixels") << "huge" << "The file %1 is too large";
    QTest::newRow("too many bytes") << "heavy" << "The file %1 is too large";
}

void TestAvatarDialog::ownPictureRefusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // Every kind gets the .png suffix, so the name gives no reason to refuse it. For "missing" no
    // branch below writes the file.
    QString file = files.filePath(kind + QStringLiteral(".png"));
    if (kind == QStringLiteral("unreadable")) {
        QVERIFY(filled({10, 10}, Qt::red).save(file, "PNG"));
        // Readable by others, not by this user.
        QVERIFY(QFile::setPermissions(file, QFile::ReadGroup | QFile::ReadOther));
        // Some users, such as root, may read the file whatever its permissions say, and then there
        // is no refusal to test.
        if (QFileInfo(file).isReadable())
            QSKIP("the test runs with the right to read every file");
    } else if (kind == QStringLiteral("text")) {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("just some text");
    } else if (kind == QStringLiteral("bmp")) {
        // A sound picture of a modest size, so its format alone is the reason to refuse it.
        QVERIFY(filled({10, 10}, Qt::red).save(file, "BMP"));
    } else if (kind == QStringLiteral("huge")) {
        // The size is read from the header; the pixels are never decoded.
        QImage wide(9000, 1, QImage::Format_Mono);
        // 9000 pixels at one bit each make a small file, so the refusal comes from the picture's
        // dimensions and not from its bytes.
        wide.fill(0);
        QVERIFY(wide.save(file, "PNG"));
    } else if (kind == QStringLiteral("heavy")) {
        QFile heavy(file);
        QVERIFY(heavy.open(QIODevice::WriteOnly));
        // Nine mebibytes that hold no picture. The expected message is "too large" and not
        // "invalid image", so the length has to be checked before the contents.
        QVERIFY(heavy.resize(9 * 1024 * 1024));
    }
    Chooser c;
    c.dialog->chosenFile = file;
    QSignalSpy chosen(c.dialog, &AvatarDialog::changeAvatar);
    QTest::mouseClick(c.button("customButton"), Qt::LeftButton);
    // A refusal emits nothing, starts no wait, shows one box that names the file, and leaves the
    // chooser open for another try.
    QCOMPARE(chosen.size(), 0);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(c.boxes().size(), 1);
    QCOMPARE(c.boxes()[0]->windowTitle(), QStringLiteral("Choose avatar"));
    QCOMPARE(c.lastBoxText(), message.arg(file));
    QVERIFY(c.dialog->isVisible());
}

void TestAvatarDialog::noFileChosenDoesNothing()
{
    // chosenFile stays unset here, so the file dialog is asked once and gives nothing. That is no
    // error, and no box appears.
    Chooser c;
    QSignalSpy chosen(c.dialog, &AvatarDialog::changeAvatar);
    QTest::mouseClick(c.button("customButton"), Qt::LeftButton);
    QCOMPARE(c.dialog->fileDialogs, 1);
    QCOMPARE(chosen.size(), 0);
    QVERIFY(c.boxes().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

void TestAvatarDialog::bothAnswersEndTheWait()
{
    {
        Chooser c;
        QTest::mouseClick(c.button("okButton"), Qt::LeftButton);
        QVERIFY(QApplication::overrideCursor());
        // The test calls the handler of the answer itself, in place of a server.
        c.dialog->onChangeAvatarFailed();
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(c.boxes().size(), 1);
        QCOMPARE(c.lastBoxText(), QStringLiteral("Failed to change avatar"));
        QVERIFY(c.dialog->isVisible());
        // The player may choose again; success closes the chooser.
        QTest::mouseClick(c.button("okButton"), Qt::LeftButton);
        QVERIFY(QApplication::overrideCursor());
        c.dialog->onChangeAvatarSucceded();
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!c.dialog->isVisible());
    }
    // Cancel while waiting takes the cursor off too; without a wait it restores nothing.
    Chooser c;
    // A cursor set by someone else, below the chooser's own on the stack. It shows whether the
    // chooser takes off more than it put on.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    c.dialog->show();
    QTest::mouseClick(c.button("okButton"), Qt::LeftButton);
    QTest::mouseClick(c.button("cancelButton"), Qt::LeftButton);
    QVERIFY(!c.dialog->isVisible());
    // Ok put the wait cursor over the arrow and Cancel took off just that one. A second restore
    // would have emptied the stack, and overrideCursor() would be null.
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
}

void TestAvatarDialog::languageChangeKeepsTheList()
{
    Chooser c;
    c.view()->setCurrentIndex(c.view()->model()->index(4, 0));
    // Qt sends this event when a translator is installed. None is installed here, so the texts
    // stay English, and the test is about the list and the current row outliving the new texts.
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers at once and does not take the event over, so it may live on the stack
    // and the checks can follow directly.
    QApplication::sendEvent(c.dialog, &change);
    QCOMPARE(c.view()->model()->rowCount(), 32);
    QCOMPARE(c.view()->currentIndex().row(), 4);
    QCOMPARE(c.dialog->windowTitle(), QStringLiteral("Choose avatar"));
    QCOMPARE(c.button("customButton")->text(), QStringLiteral("Custom..."));
}

MAHJONG_TEST_MAIN_WIDGETS(TestAvatarDialog)
#include "tst_avatar_dialog.moc"
