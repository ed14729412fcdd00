#pragma once
// The error box the log handler shows for critical and fatal messages (see setErrorBoxFunction).

#include <QString>

// A modal critical message box without parent and with one OK button; returns when it is closed.
void showErrorBox(const QString& title, const QString& text);
