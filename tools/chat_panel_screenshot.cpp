// Renders the screenshot of a chat panel for the docs: a lobby room's log with messages, a notice and
// the date lines around a change of UTC date, and a line being typed, in the client's style and style
// sheets.
//   chat_panel_screenshot docs/chat_panel.png
#include "app/mahjong_application.h"
#include "app/mahjong_style.h"
#include "base/search_paths.h"
#include "chat/chat_output_widget.h"
#include "chat/conference_widget.h"

#include <QLineEdit>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fixed stamps read in one zone, so the picture does not depend on the machine.
    qputenv("TZ", "UTC");
    MahjongApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: chat_panel_screenshot <file.png>\n");
        return 2;
    }
    setupSearchPaths({});
    QApplication::setStyle(new MahjongStyle);
    app.loadStyleSheet();

    ConferenceWidget panel;
    panel.setObjectName(QStringLiteral("lobbyChat"));
    panel.resize(420, 300);
    auto* log = panel.findChild<ChatOutputWidget*>(QStringLiteral("chatOutput"));
    auto* input = panel.findChild<QLineEdit*>(QStringLiteral("chatInput"));
    panel.show();
    QCoreApplication::processEvents();

    const QDateTime evening(QDate(2026, 12, 13), QTime(23, 52), Qt::UTC);
    log->appendMessage(evening, QStringLiteral("Plum Blossom"), QStringLiteral("Anyone for a riichi game?"));
    log->appendMessage(evening.addSecs(60), QStringLiteral("Bamboo Cat"), QStringLiteral("Count me in, east only please"));
    log->appendMessage(evening.addSecs(150), QStringLiteral("Jade Dragon"),
                       QStringLiteral("I'll watch first: <still learning> the yaku & the scoring"));
    log->appendInfo(evening.addSecs(400), QStringLiteral("Plum Blossom has been kicked from the chat due to flood"));
    log->appendMessage(evening.addSecs(540), QStringLiteral("Bamboo Cat"), QStringLiteral("Table 12 is open, see you there"));
    input->setEnabled(true);
    input->setText(QStringLiteral("On my way"));
    QCoreApplication::processEvents();

    if (!panel.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
