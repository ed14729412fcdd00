// Renders the screenshot of the new-version dialog for the docs: the offer, and the progress of a
// running download beside it, in the client's style and style sheets, on a plain light page.
//   new_version_screenshot docs/new_version_dialog.png
#include "app/mahjong_application.h"
#include "app/mahjong_style.h"
#include "app/new_version_dialog.h"
#include "base/search_paths.h"

#include <QPainter>
#include <QProgressDialog>

#include <cstdio>

// Poses two widgets and pastes them together: the dialog is shown, the progress dialog it owns is
// given a made-up state, and both are grabbed onto one canvas. Exits with 2 for a wrong argument
// count and 1 when the picture can't be written.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is built, so the default must be
    // set before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MahjongApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: new_version_screenshot <file.png>\n");
        return 2;
    }
    setupSearchPaths({});
    QApplication::setStyle(new MahjongStyle);
    app.loadStyleSheet();

    NewVersionDialog dialog(nullptr, QStringLiteral("Jadewick"), QString(),
                            QUrl(QStringLiteral("https://www.jadewick.example/download/client.dmg")), false);
    dialog.show();
    // Found by type among all descendants, so the dialog must already own a QProgressDialog here.
    auto* progress = dialog.findChild<QProgressDialog*>();
    progress->setWindowTitle(QStringLiteral("Client download"));
    // The maximum goes first, since a progress bar ignores values beyond its range. 7 of 18 MiB
    // shows about 39 percent.
    progress->setMaximum(18 * 1024 * 1024);
    progress->setValue(7 * 1024 * 1024);
    progress->show();
    QCoreApplication::processEvents();

    const QImage offer = dialog.grab().toImage();
    const QImage download = progress->grab().toImage();
    const int margin = 16;
    // Three margins across (left, between, right) and two down.
    QImage canvas(offer.width() + download.width() + 3 * margin,
                  std::max(offer.height(), download.height()) + 2 * margin, QImage::Format_RGB32);
    canvas.fill(QColor(0xf3, 0xf3, 0xf0));
    QPainter painter(&canvas);
    painter.drawImage(margin, margin, offer);
    painter.drawImage(2 * margin + offer.width(), margin, download);
    painter.end();
    if (!canvas.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
