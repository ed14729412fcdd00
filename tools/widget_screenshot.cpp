// Renders the screenshot of the application core's widgets for the docs: an in-window message box
// over a window with a scrolled text, in the client's style and style sheets.
//   widget_screenshot docs/message_box.png
#include "app/mahjong_application.h"
#include "app/mahjong_style.h"
#include "app/message_box.h"
#include "base/search_paths.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstdio>

// Fills a window with enough text to scroll both ways, opens the message box inside it and grabs
// the window once. The order matters: show, handle events, scroll, open the box, handle events,
// grab.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MahjongApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: widget_screenshot <file.png>\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    setupSearchPaths({});
    QApplication::setStyle(new MahjongStyle);
    app.loadStyleSheet();

    QWidget window;
    window.setObjectName(QStringLiteral("screenshotWindow"));
    // The gradient is bound to the object name so that child widgets, the message box among them,
    // don't inherit it.
    window.setStyleSheet(QStringLiteral(
        "#screenshotWindow { background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.8, fx: 0.5, fy: 0.4,"
        " stop: 0 #2e6b4f, stop: 1 #12301f); }"
        "QPlainTextEdit { background: #0f1a15; color: #cfe0d6; border: 1px solid #4f8a6e; }"));
    window.resize(640, 420);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* log = new QPlainTextEdit;
    // Without wrapping the long lines run past the window's width, which gives the horizontal
    // scroll bar a range.
    log->setLineWrapMode(QPlainTextEdit::NoWrap);
    const char* rulesets[] = {"Classic", "International", "Riichi"};
    const char* types[] = {"single hand", "east only", "full game"};
    // The remainders vary the lines and keep the indexes within the arrays. Table 1 reads
    // International, east only, $5, 1 of 4 seats; i % 5 never exceeds the 4 seats.
    for (int i = 1; i <= 60; ++i) {
        log->appendPlainText(QStringLiteral("Table %1   %2, %3, buy-in $%4, %5 of 4 seats taken, speed normal, "
                                            "place bonus 30/10/-10/-30")
                                 .arg(i, 3)
                                 .arg(QString::fromLatin1(rulesets[i % 3]), QString::fromLatin1(types[i % 3]))
                                 .arg((i % 4) * 5)
                                 .arg(i % 5));
    }
    layout->addWidget(log);
    window.show();
    QCoreApplication::processEvents();
    // The scroll ranges depend on the laid-out size, so this comes after the window is shown and
    // its events are handled.
    log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum() / 3);
    log->horizontalScrollBar()->setValue(log->horizontalScrollBar()->maximum() / 4);

    // The call has to return without waiting for an answer, or the grab would not be reached. The
    // next event pass lets the box appear.
    ModelessMsgBox::question(&window, QStringLiteral("Quit"), QStringLiteral("Are you sure you want to quit?"),
                             QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    QCoreApplication::processEvents();

    if (!window.grab().save(output, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
