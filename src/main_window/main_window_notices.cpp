// The server's notices and the fatal paths: protocol errors, the forced logout, system and player
// messages (those of one title share one box while it is open), picture changes, tournament
// removals, and the answers to the deposit and registration questions.
#include "main_window/main_window.h"

#include "app/message_box.h"
#include "main_window/page_boxes.h"
#include "main_window/web_pieces.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QTimer>

void MainWindow::onExceptionCaught(const std::string& what)
{
    // Exception texts are UTF-8, like every text from the server.
    QMessageBox box(QMessageBox::Critical, tr("Error"), QString::fromStdString(what), QMessageBox::Ok, this);
    // The text may quote what the server sent: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    connectionUi->exit(1);
}

void MainWindow::onForcedLogout()
{
    // Separate windows only: the in-window dialogs and boxes are widgets inside this window.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != this)
            widget->close();
    if (auto* browser = findChild<EmbeddedBrowserDialog*>())
        browser->hide();
    ui.centralWidget->hide();
    // The server closes the connection next; that is part of this report, not a second one.
    connectionManager.set_disconnect_notified(true);
    QMessageBox::critical(this, tr("Forced logout"), tr("You were forcefully logged out!"), QMessageBox::Ok);
    connectionUi->exit(1);
}

namespace {

// What one open notice shows at most: its newest texts, each cut to a length a box can show.
constexpr int noticeTextsShown = 5;
constexpr int noticeTextLength = 2000;

// Raises the box unless it is in front of the window's other widgets already: a burst of notices that
// joins it raises it once.
void bringInFront(QWidget* box)
{
    const QObjectList& siblings = box->parentWidget()->children();
    for (auto sibling = siblings.crbegin(); sibling != siblings.crend(); ++sibling) {
        auto* widget = qobject_cast<QWidget*>(*sibling);
        if (widget && !widget->isHidden()) {
            if (widget != box)
                box->raise();
            return;
        }
    }
}

} // namespace

QString MainWindow::questionKey(const QString& title, const QString& text)
{
    // Kept apart from the notices' titles by the text; a question gathers no texts.
    return title + QLatin1Char('\n') + text;
}

ModelessMsgBox::MsgBox* MainWindow::openNotice(const QString& key) const
{
    // One that waits hidden for its page is open too: a further text joins it there.
    const auto notice = notices.find(key);
    if (notice == notices.end() || !notice->second.box)
        return nullptr;
    ModelessMsgBox::MsgBox* box = notice->second.box;
    return !box->isHidden() || pageBoxes->isWaiting(box) ? box : nullptr;
}

ModelessMsgBox::MsgBox* MainWindow::showNotice(const QString& title, const QString& text, OpenBox open)
{
    const QString shown = text.size() > noticeTextLength ? text.left(noticeTextLength) + QChar(0x2026) : text;
    Notice& notice = notices[title];
    if (!openNotice(title)) {
        notice = Notice{open(this, title, shown, QDialogButtonBox::Ok, QDialogButtonBox::NoButton), {shown}, 0};
        return notice.box;
    }
    // A further notice while one is open joins it rather than stacking another box over it, and
    // brings it in front.
    bringInFront(notice.box);
    notice.texts.append(shown);
    if (notice.texts.size() > noticeTextsShown) {
        notice.texts.removeFirst();
        ++notice.dropped;
    }
    // A burst of notices lays the box out once, when the burst has been read.
    if (!noticesChanged) {
        noticesChanged = true;
        QTimer::singleShot(0, this, &MainWindow::updateNoticeTexts);
    }
    return notice.box;
}

ModelessMsgBox::MsgBox* MainWindow::askOnce(const QString& title, const QString& text,
                                            const std::function<void(int)>& answer)
{
    const QString key = questionKey(title, text);
    if (ModelessMsgBox::MsgBox* open = openNotice(key)) {
        qDebug().noquote() << QStringLiteral("question \"%1\" is open already").arg(title);
        // Asked again, it comes in front, where the player looks.
        bringInFront(open);
        return open;
    }
    auto* box = ModelessMsgBox::question(this, title, text, QDialogButtonBox::Yes | QDialogButtonBox::No,
                                         QDialogButtonBox::Yes);
    ModelessMsgBox::connectFinished(box, answer);
    notices[key] = Notice{box, {}, 0};
    return box;
}

void MainWindow::updateNoticeTexts()
{
    noticesChanged = false;
    for (auto& [title, notice] : notices) {
        if (!notice.box || notice.box->isHidden() || notice.texts.size() < 2)
            continue;
        QStringList lines;
        if (notice.dropped > 0)
            lines << tr("Earlier messages not shown: %1").arg(notice.dropped);
        lines << notice.texts;
        notice.box->setText(lines.join(QStringLiteral("\n\n")));
    }
}

void MainWindow::onSystemMessage(qint32, qint32, const QString& message)
{
    showNotice(tr("System message"), message);
}

void MainWindow::onPlayerMessage(const QString& msg)
{
    showNotice(tr("Information"), msg);
}

void MainWindow::onChangePictureOk() {}

void MainWindow::onChangePictureFailed()
{
    // The avatar chooser shows its own box.
    qWarning("changing avatar picture failed :(");
}

void MainWindow::onPlayerDiscardedFromTournament(qint32 tournamentId)
{
    showNotice(tr("Information"),
        tr("Unfortunately you were among the last players to register for tournament %1 and you have been "
           "unregistered to make sure every\ntournament table has exactly four players. Your buy-in and fee will be "
           "repaid.")
            .arg(QString::number(tournamentId)));
}

void MainWindow::onPlayerTournamentAborted(qint32 tournamentId)
{
    showNotice(tr("Information"), tr("A server error occured during tournament %1 and the tournament was aborted.\nCheck "
                                     "tournament rules for details regarding the distribution of the prize pool.")
                                      .arg(QString::number(tournamentId)));
}

void MainWindow::onDepositAnswer(int button)
{
    if (button == QDialogButtonBox::Yes)
        onDeposit();
}

void MainWindow::onCompleteRegistrationAnswer(int button)
{
    // The player's details are completed on the profile page.
    if (button == QDialogButtonBox::Yes)
        onMyProfile();
}
