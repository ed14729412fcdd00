#pragma once
// A ConnectionUi that needs no human: it records every box and exit and answers retry questions
// from a list (Abort once the list is used up).

#include "connection/connection_ui.h"

#include <QList>
#include <QStringList>

namespace mahjong::test {

class RecordingConnectionUi : public ConnectionUi
{
public:
    bool askRetry(const QString& text) override
    {
        questions << text;
        return retryAnswers.isEmpty() ? false : retryAnswers.takeFirst();
    }
    void showError(const QString& text) override { errors << text; }
    void exit(int code) override { exitCodes << code; }

    QList<bool> retryAnswers;
    QStringList questions;
    QStringList errors;
    QList<int> exitCodes;
};

} // namespace mahjong::test
