#pragma once
// How the Ready button after a hand reads for the kind of table, shared by the score board and the
// washout dialog: a single hand asks for "Ready", a running game or tournament for the next hand,
// a finished full game offers a new one at its cost. Leave goes with the button wherever the
// player may stop without abandoning a game.

#include "game_values/table_info.h"

class QAbstractButton;
class QWidget;

// Words `ready` and shows or hides `leave`; game types it does not know leave both unchanged.
void wordReadyButton(QAbstractButton* ready, QWidget* leave, const TableInfo& table, bool endOfGame);
