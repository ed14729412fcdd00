#pragma once

#include "app/debug_dialog.h"

#include <QApplication>
#include <QStringList>

#include <set>

// The client's application object: the last line of defence against exceptions (one that escapes
// an event handler becomes a fatal log message, which tells the user and ends the process), the
// loader of the style sheets, a transparent window background, and in debug mode ("-d" or
// "--debug") the debug dialog, fed with the server clock's round trips and the path of the widget
// under the pointer. A change of the application's font (a language's, see TranslationsManager)
// reaches every widget that exists.
class MahjongApplication : public QApplication
{
    Q_OBJECT

public:
    MahjongApplication(int& argc, char** argv);
    ~MahjongApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
    bool event(QEvent* event) override;

    // Hands the game-server connection to the debug dialog, when there is one (see DebugDialog).
    template<class Manager>
    void setConnection(const Manager* manager)
    {
        if (debugDialog)
            debugDialog->setConnection(manager);
    }

    // The class names (with "#" and the object name where one is set) from the top-level ancestor
    // down to the object.
    static QStringList widgetPath(const QObject* object);

public slots:
    void loadStyleSheet();
    void regenerateUiPath();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleUiPathUpdate();

    std::set<QWidget*> hoveredWidgets;
    bool uiPathUpdatePending = false;
    DebugDialog* debugDialog = nullptr;
};
