/*
 * Sets the text of one button and the visibility of another widget from the game type, with
 * endOfGame counting for type 2 alone.
 */
#include "game_window/ready_button_wording.h"

#include <QAbstractButton>
#include <QCoreApplication>

void wordReadyButton(QAbstractButton* ready, QWidget* leave, const TableInfo& table, bool endOfGame)
{
    switch (static_cast<int>(table.gameType)) {
    case 0:
        // The translation context is given by name because a free function has no tr of its own.
        ready->setText(QCoreApplication::translate("ReadyButton", "Ready"));
        leave->show();
        break;
    case 1:
        ready->setText(QCoreApplication::translate("ReadyButton", "Next hand"));
        leave->hide();
        break;
    case 2:
        if (endOfGame) {
            ready->setText(QCoreApplication::translate("ReadyButton", "Play (%1)").arg(table.value.betAndFeeText()));
            leave->show();
        } else {
            ready->setText(QCoreApplication::translate("ReadyButton", "Next hand"));
            leave->hide();
        }
        break;
    default:
        break;
    }
}
