#include "app/mahjong_application.h"

#include "base/internal_error.h"
#include "base/log.h"
#include "base/player_input.h"
#include "base/utils.h"
#include "connection/server_time.h"
#include "protocol/styx.h"

#include <QPalette>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

// The fatal message handler tells the user and ends the process; abort() only makes sure of it.
[[noreturn]] void fatal(const QString& text)
{
    qFatal("%s", qPrintable(text));
    std::abort();
}

} // namespace

MahjongApplication::MahjongApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    installEventFilter(this);

    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-d") == 0 || std::strcmp(argv[i], "--debug") == 0) {
            debugDialog = new DebugDialog;
            connect(debugDialog, &DebugDialog::loadStyleSheet, this, &MahjongApplication::loadStyleSheet);
            debugDialog->setPingSource(Singleton<ServerTime>::instance());
            debugDialog->show();
            break;
        }
    }

    QPalette palette = QApplication::palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(128, 128, 128, 0)));
    QApplication::setPalette(palette);
}

MahjongApplication::~MahjongApplication()
{
    delete debugDialog;
}

bool MahjongApplication::notify(QObject* receiver, QEvent* event)
{
    // Whose input the work in hand answers: the client's own work none, one run by a nested event loop (the web
    // engine starting under the player's click) leaving the input it interrupted as it found it.
    PlayerInput::Delivery delivery(receiver, event);
    try {
        // A key goes where the player aimed it (KeyRouter), every other event to its receiver.
        if (bool result = false; delivery.routed(result))
            return result;
        return QApplication::notify(receiver, event);
    } catch (const server_error& e) {
        fatal(tr("Invalid server data.\nRefused with message: %1").arg(QString::fromStdString(e.what())));
    } catch (const internal_error& e) {
        // The details go to the log file only; the user is told no more than that it happened.
        writeToLog(e.what());
        fatal(tr("Internal error"));
    } catch (const std::exception& e) {
        fatal(tr("Unhandled Runtime Error.\nError text: %1").arg(QString::fromStdString(e.what())));
    } catch (...) {
        fatal(tr("Unhandled Runtime Error."));
    }
}

bool MahjongApplication::event(QEvent* event)
{
    // QGuiApplication::setFont tells only the application: the widgets that exist keep the font
    // they resolved (with their style sheet rules) until each is told itself.
    if (event->type() == QEvent::ApplicationFontChange) {
        const QWidgetList widgets = allWidgets();
        for (QWidget* widget : widgets) {
            QEvent change(QEvent::ApplicationFontChange);
            sendEvent(widget, &change);
        }
    }
    return QApplication::event(event);
}

QStringList MahjongApplication::widgetPath(const QObject* object)
{
    if (!object)
        return {};
    QStringList path = widgetPath(object->parent());
    QString entry = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty())
        entry += QLatin1Char('#') + object->objectName();
    path.append(entry);
    return path;
}

void MahjongApplication::loadStyleSheet()
{
    setStyleSheet(QString());
    const QString custom = readTextFile(QStringLiteral("resources:/customui.css"));
    const QString standard = readTextFile(QStringLiteral("resources:/defaultui.css"));
    // The partner edition's rules come last and win.
    setStyleSheet(standard + custom);
}

void MahjongApplication::regenerateUiPath()
{
    if (debugDialog) {
        const std::size_t hovered = hoveredWidgets.size();
        for (QWidget* widget : hoveredWidgets) {
            std::size_t count = 0;
            for (const QWidget* w = widget; w; w = w->parentWidget())
                count += hoveredWidgets.count(const_cast<QWidget*>(w));
            // The widget whose ancestors are all the hovered widgets is the innermost one.
            if (count == hovered) {
                debugDialog->setUiPath(widgetPath(widget).join(QStringLiteral(" > ")));
                break;
            }
        }
    }
    uiPathUpdatePending = false;
}

bool MahjongApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (debugDialog && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Enter:
            hoveredWidgets.insert(widget);
            scheduleUiPathUpdate();
            break;
        case QEvent::Leave:
        case QEvent::Destroy: // sent by ~QWidget, so a widget deleted outright is forgotten too
        case QEvent::DeferredDelete:
            hoveredWidgets.erase(widget);
            scheduleUiPathUpdate();
            break;
        default:
            break;
        }
    }
    return QApplication::eventFilter(watched, event);
}

void MahjongApplication::scheduleUiPathUpdate()
{
    if (uiPathUpdatePending)
        return;
    uiPathUpdatePending = true;
    QTimer::singleShot(0, this, &MahjongApplication::regenerateUiPath);
}
