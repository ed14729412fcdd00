// Draws the rules of the table's dialogs into the default resource tree: the line between the claim
// dialog's rows, the short line above a row's button and the wood-grain strip of the seat overlay.
// The output is committed; run this again after changing a colour:
//   draw_dialog_art resources/default
#include "art_output.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

namespace {

// A line that fades out towards both ends, with a dark groove under a light edge.
QImage fadingRule(int width, QColor light, QColor dark)
{
    QImage image = art::blank(width, 2);
    QPainter painter(&image);
    for (int row = 0; row < 2; ++row) {
        const QColor base = row == 0 ? dark : light;
        QLinearGradient fade(0, 0, width, 0);
        QColor clear = base;
        clear.setAlpha(0);
        fade.setColorAt(0.0, clear);
        fade.setColorAt(0.2, base);
        fade.setColorAt(0.8, base);
        fade.setColorAt(1.0, clear);
        painter.fillRect(QRect(0, row, width, 1), fade);
    }
    return image;
}

// A 6 px strip of dark wood with a few grain lines, to be stretched sideways.
QImage woodStrip()
{
    const int width = 360;
    QImage image = art::blank(width, 6);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, 6);
    shade.setColorAt(0.0, QColor(0x6b, 0x4a, 0x2c));
    shade.setColorAt(0.5, QColor(0x8a, 0x62, 0x3b));
    shade.setColorAt(1.0, QColor(0x4a, 0x31, 0x1c));
    painter.fillRect(image.rect(), shade);
    painter.setPen(QColor(0x3b, 0x26, 0x14, 120));
    for (int x = 7; x < width; x += 23)
        painter.drawLine(x, 1 + (x / 23) % 4, x + 11, 1 + (x / 23 + 1) % 4);
    painter.setPen(QColor(0xd9, 0xb7, 0x80, 90));
    painter.drawLine(0, 0, width, 0);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<QDir> folder = art::outputFolder(argc, argv, "draw_dialog_art");
    if (!folder)
        return 2;
    const QDir& dir = *folder;
    bool ok = true;
    ok &= art::save(fadingRule(225, QColor(0x4f, 0x8a, 0x6e), QColor(0x0e, 0x17, 0x12)), dir, QStringLiteral("meld_auction_separator.png"));
    ok &= art::save(fadingRule(165, QColor(0xc9, 0xb0, 0x6a), QColor(0x0e, 0x17, 0x12)), dir, QStringLiteral("short-hr.png"));
    ok &= art::save(woodStrip(), dir, QStringLiteral("woodbackground-hr.png"));
    return ok ? 0 : 1;
}
