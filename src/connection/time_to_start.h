#pragma once
// The time left until a start, counted on the server's clock so that every count-down agrees with
// the server whatever the local clock says.

#include <QString>

class QDateTime;

// "now" when the start is reached, else the duration text of the whole seconds left.
QString formatTimeToStart(const QDateTime& start);
