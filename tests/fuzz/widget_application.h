// The application of a fuzz target that makes widgets: on the offscreen platform and never
// destroyed, since the end of the process runs no application shutdown behind the statics. It delivers
// events as the client's does.
#pragma once

#include "../support/delivering_application.h"

#include <QApplication>

namespace fuzz {

enum class Messages { Dropped, Kept };

inline void startWidgetApplication(int* argc, char*** argv, Messages messages = Messages::Dropped)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new mahjong::test::DeliveringApplication<QApplication>(*argc, *argv);
    // Millions of runs would otherwise log every refused frame.
    if (messages == Messages::Dropped)
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

} // namespace fuzz
