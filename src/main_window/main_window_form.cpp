// The window state: its size and full-screen flag, the quit question, the powered-by line, the
// texts on a language change and the lobby music.
#include "main_window/main_window.h"

#include "app/message_box.h"
#include "base/settings.h"
#include "connection/cm.h"
#include "game_controller/game_controller.h"
#include "game_values/money_texts.h"
#include "main_window/leaving_window.h"
#include "game_window/sound_player.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeySequence>
#include <QMargins>
#include <QMoveEvent>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <utility>

void MainWindow::updateFullscreenButtonText()
{
    QAbstractButton* button = ui.toggleFullscreenButton;
    button->setText(fullscreen ? tr("Windowed") : tr("Fullscreen"));
    // A button's text sets its shortcut to the text's mnemonic: the form's key goes back on.
    button->setShortcut(QKeySequence(QCoreApplication::translate("MainView", "Ctrl+F", "Toggle fullscreen")));
}

void MainWindow::restoreWindowSettings()
{
    const QSettings settings;
    // A stored size beyond the screen (an edited or corrupt setting) would make a window too large
    // to use, and one that takes seconds to allocate and paint.
    const QSize stored = setting::windowSize.value(settings);
    const QSize available = availableScreenGeometry().size();
    resize(available.isValid() ? stored.boundedTo(available) : stored);
    fullscreen = setting::windowFullscreen.value(settings);
    updateFullscreenButtonText();
}

void MainWindow::fitIntoAvailableArea()
{
    const QRect available = availableScreenGeometry();
    if (!available.isValid() || (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        return;
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    const QSize room = available.size().shrunkBy(margins);
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room));
    const QSize outer = size().grownBy(margins);
    const int x = std::clamp(frame.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width()));
    const int y = std::clamp(frame.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != frame.topLeft())
        move(x, y);
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // A window manager frames and places a new window after it is shown: only then is the frame known.
    if (placing && frameGeometry() != geometry()) {
        placing = false;
        fitIntoAvailableArea();
    }
}

void MainWindow::saveWindowSettings()
{
    QSettings settings;
    // A full-screen window's size is the screen's; the last windowed size is the one to keep.
    if (!windowState().testFlag(Qt::WindowFullScreen))
        setting::windowSize.setValue(settings, size());
    setting::windowFullscreen.setValue(settings, fullscreen);
}

void MainWindow::toggleWindowed()
{
    fullscreen = !fullscreen;
    setWindowState(fullscreen ? windowState() | Qt::WindowFullScreen : windowState() & ~Qt::WindowFullScreen);
    updateFullscreenButtonText();
    emit setToggleWindowedText(ui.toggleFullscreenButton->text());
}

void MainWindow::updatePoweredByLabel()
{
    const QString mark = tr("TM", "Trademark abbreviation");
    const QString span = QStringLiteral("<span style=\"%1\">%2</span>").arg(trademarkStyle_.toHtmlEscaped(), mark);
    ui.jadewickLogo->setTextFormat(Qt::RichText);
    ui.jadewickLogo->setText(tr("Powered by Jadewick%1").arg(span));
}

void MainWindow::setTrademarkStyle(const QString& style)
{
    trademarkStyle_ = style;
    updatePoweredByLabel();
}

bool MainWindow::event(QEvent* event)
{
    // Qt makes the native window anew when the first web page needs another kind of drawing
    // surface: the new window is framed and placed again, and loses the full-screen state and the
    // keyboard. Where the old one had the keyboard (the client is active, and none of its windows has
    // it now), the new one asks the window system for it: without a window manager nothing gives it
    // back, and the player's keys would go nowhere.
    if (event->type() == QEvent::WinIdChange && isVisible()) {
        placing = true;
        regainFullScreen = windowState().testFlag(Qt::WindowFullScreen);
        if (regainFullScreen && !windowedGeometry.isValid())
            windowedGeometry = normalGeometry();
        if (internalWinId() && QGuiApplication::applicationState() == Qt::ApplicationActive && !QApplication::activeWindow())
            activateWindow();
    }
    return QMainWindow::event(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        retranslate();
    }
    if (event->type() == QEvent::WindowStateChange && !windowState().testFlag(Qt::WindowFullScreen)) {
        if (std::exchange(regainFullScreen, false) && fullscreen) {
            QTimer::singleShot(0, this, [this] {
                if (fullscreen)
                    setWindowState(windowState() | Qt::WindowFullScreen);
            });
        } else if (windowedGeometry.isValid()) {
            // After the window system has put back the geometry it knew, which was the screen's.
            QTimer::singleShot(0, this, [this] {
                if (!windowState().testFlag(Qt::WindowFullScreen) && windowedGeometry.isValid())
                    setGeometry(std::exchange(windowedGeometry, QRect()));
            });
        }
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::retranslate()
{
    updatePoweredByLabel();
    retranslateTabs();
    updateFullscreenButtonText();
    retranslateAccountMenu();
    // Texts set once a session runs; empty before.
    if (!ui.accountBalanceLabel->text().isEmpty())
        onCurrentAccountBalance(accountBalance);
    if (!ui.serverTime->text().isEmpty())
        onUpdateTimeout();
    connectionManager.query_web_page(WebPageRequest::WELCOME);
    connectionManager.query_web_page(WebPageRequest::HOWTO);
    connectionManager.query_web_page(WebPageRequest::LOGIN_SCREEN);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window ends only with the application, after the question.
    on_quitButton_clicked();
    event->ignore();
}

void MainWindow::on_quitButton_clicked()
{
    if (quitBox || leavingWindow)
        return;
    qDebug("asking whether to quit");
    ui.quitButton->setEnabled(false);
    // The seats the player gave up are left once no game of his runs there; the client can do that only while it
    // runs: he quits once they are left, leaves them now, or stays.
    const std::vector<GameController::HeldSeat> held =
        gameController ? gameController->givenUpSeats() : std::vector<GameController::HeldSeat>();
    if (held.empty()) {
        auto* box = ModelessMsgBox::question(this, tr("Quit"), tr("Are you sure you want to quit?"),
                                             QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
        quitBox = box;
        ModelessMsgBox::connectFinished(box, [this](int answer) { onQuitAnswer(answer); });
        return;
    }
    // A line a table, named in full: however many there are, the box is no wider than its longest line.
    QStringList lines;
    for (const GameController::HeldSeat& seat : held)
        lines << QStringLiteral("%1: %2").arg(tableDisplayName(seat.table), leaveNowLoss(seat.table, seat.gameMayRun));
    auto* box = ModelessMsgBox::question(
        this, tr("Quit"),
        tr("You gave up your seat(s) at these tables; the client leaves each once the game there ends:\n%1\nWhile the "
           "client is not running, the service may start the next game at these tables and hold its buy-in.\nQuit "
           "once they are left, leave them now, or cancel?",
           nullptr, int(held.size()))
            .arg(lines.join(QLatin1Char('\n'))),
        QDialogButtonBox::Discard | QDialogButtonBox::Yes | QDialogButtonBox::Cancel, QDialogButtonBox::Yes);
    if (auto* buttons = box->findChild<QDialogButtonBox*>()) {
        buttons->button(QDialogButtonBox::Discard)->setText(tr("Leave Now"));
        buttons->button(QDialogButtonBox::Yes)->setText(tr("Quit When Left"));
    }
    quitBox = box;
    ModelessMsgBox::connectFinished(box, [this](int answer) { onQuitAnswer(answer); });
}

QString MainWindow::leaveNowLoss(const TableInfo& table, bool gameMayRun) const
{
    if (!gameMayRun)
        return tr("no game runs there: leaving loses nothing");
    if (table.value.isFree())
        return tr("a table without money: leaving now loses nothing");
    return tr("leaving now loses the stake and the fee of the game there (%1)")
        .arg(costAmountText(table.value.bet() + table.value.fee()));
}

void MainWindow::onQuitAnswer(int answer)
{
    quitBox = nullptr;
    if (answer == QDialogButtonBox::Discard && gameController) {
        gameController->leaveGivenUpSeatsNow();
        return quitWhenLeft();
    }
    if (answer == QDialogButtonBox::Yes) {
        if (gameController && !gameController->givenUpSeats().empty())
            return quitWhenLeft();
        return quitNow();
    }
    ui.quitButton->setEnabled(true);
}

void MainWindow::quitWhenLeft()
{
    // The main window goes; the seats given up are named in a small window until each is left.
    auto* window = new LeavingWindow;
    leavingWindow = window;
    const auto update = [this] {
        if (!leavingWindow)
            return;
        const std::vector<GameController::HeldSeat> held = gameController->givenUpSeats();
        if (held.empty()) {
            qInfo().noquote() << QStringLiteral("every seat given up is left: quitting");
            return quitNow();
        }
        QStringList lines;
        for (const GameController::HeldSeat& seat : held)
            lines << QStringLiteral("%1: %2").arg(tableDisplayName(seat.table),
                                                  seat.leaving ? tr("leaving") : tr("left when the game there ends"));
        leavingWindow->setSeats(lines);
    };
    connect(gameController, &GameController::givenUpSeatsChanged, window, update);
    connect(window, &LeavingWindow::quitNow, this, &MainWindow::quitNow);
    update();
    if (!leavingWindow)
        return;
    hide();
    window->show();
}

void MainWindow::quitNow()
{
    // The seats still given up are left after the next login.
    if (gameController)
        gameController->storeGivenUp();
    if (leavingWindow)
        leavingWindow->hide();
    // Not quit(): Qt 6 first asks every window to close, and this one never does.
    connectionUi->exit(0);
}

void MainWindow::startLobbyMusic()
{
    SoundPlayer::instance()->play(SoundPlayer::LobbyMusic, SoundPlayer::Loop | SoundPlayer::StopOthers);
}

void MainWindow::stopLobbyMusic()
{
    SoundPlayer::instance()->stop(SoundPlayer::LobbyMusic);
}
