#pragma once
// Writes a value's standard-stream text to a debug line as one unquoted item.

#include <QDebug>
#include <QDebugStateSaver>
#include <QString>

#include <sstream>

template<class T>
QDebug writeDebugText(QDebug debug, const T& value)
{
    std::ostringstream text;
    text << value;
    const QDebugStateSaver saver(debug);
    debug.noquote() << QString::fromStdString(text.str());
    return debug;
}
