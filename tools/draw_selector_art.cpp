// Draws the art of the open-tables strip into the default resource tree: the button faces (normal,
// hover, pressed, checked; stretched by their 6 px borders), the icons of a regular and of a
// tournament table, and the mark of a table where the player is inactive. The output is committed;
// run this again after changing a colour:
//   draw_selector_art resources/default
#include "art_output.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

struct Face
{
    const char* name;
    QColor top;
    QColor bottom;
    QColor edge;
};

// Jade like the main tabs; the checked button, the page shown, is lighter with a gold edge.
const Face faces[] = {
    {"normal", QColor(0x35, 0x62, 0x4e), QColor(0x23, 0x42, 0x34), QColor(0x12, 0x22, 0x19)},
    {"hover", QColor(0x46, 0x82, 0x67), QColor(0x2f, 0x5a, 0x47), QColor(0x12, 0x22, 0x19)},
    {"pressed", QColor(0x1c, 0x38, 0x2b), QColor(0x23, 0x42, 0x34), QColor(0x0c, 0x18, 0x12)},
    {"checked", QColor(0x5a, 0xa0, 0x80), QColor(0x3f, 0x7d, 0x62), QColor(0xd9, 0xc2, 0x7a)},
};

// A rounded face with a light line under its top edge.
QImage buttonFace(const Face& face)
{
    QImage image = art::blank(24, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, 24);
    shade.setColorAt(0.0, face.top);
    shade.setColorAt(1.0, face.bottom);
    p.setPen(QPen(face.edge, 1.0));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 50), 1.0));
    p.drawLine(QPointF(4, 1.5), QPointF(20, 1.5));
    return image;
}

QImage smiley()
{
    QImage image = art::blank(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8a, 0x5a, 0x0e), 1.0));
    p.setBrush(QColor(0xf5, 0xc8, 0x42));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4a, 0x2e, 0x08));
    p.drawEllipse(QRectF(5, 5, 2, 2.5));
    p.drawEllipse(QRectF(9, 5, 2, 2.5));
    p.setPen(QPen(QColor(0x4a, 0x2e, 0x08), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4.5, 5.5, 7, 6), 200 * 16, 140 * 16);
    return image;
}

QImage trophy()
{
    QImage image = art::blank(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(0xf0, 0xc2, 0x3c);
    const QColor rim(0x7a, 0x52, 0x0c);
    p.setPen(QPen(rim, 1.0));
    p.setBrush(Qt::NoBrush);
    // Handles, then the cup over them, the stem and the base.
    p.drawEllipse(QRectF(1.5, 3, 4, 4.5));
    p.drawEllipse(QRectF(10.5, 3, 4, 4.5));
    QPainterPath cup;
    cup.moveTo(3.5, 1.5);
    cup.lineTo(12.5, 1.5);
    cup.cubicTo(12.5, 7.5, 10.5, 9.5, 8, 9.5);
    cup.cubicTo(5.5, 9.5, 3.5, 7.5, 3.5, 1.5);
    p.setBrush(gold);
    p.drawPath(cup);
    p.drawRect(QRectF(7, 9.5, 2, 2.5));
    p.drawRoundedRect(QRectF(4.5, 12, 7, 2.5), 1, 1);
    p.setPen(QPen(QColor(255, 248, 210, 200), 1.0));
    p.drawLine(QPointF(5.5, 3), QPointF(6.5, 7));
    return image;
}

// A grey disc with a pause sign: the table plays on without the player.
QImage inactiveMark()
{
    QImage image = art::blank(12, 12);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3a, 0x3a, 0x3a), 1.0));
    p.setBrush(QColor(0xb8, 0xb8, 0xb0));
    p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawRect(QRectF(3.5, 3, 1.8, 6));
    p.drawRect(QRectF(6.7, 3, 1.8, 6));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<QDir> folder = art::outputFolder(argc, argv, "draw_selector_art");
    if (!folder)
        return 2;
    const QDir& dir = *folder;
    bool ok = true;
    for (const Face& face : faces)
        ok &= art::save(buttonFace(face), dir, QStringLiteral("selector-button-%1.png").arg(QString::fromLatin1(face.name)));
    ok &= art::save(smiley(), dir, QStringLiteral("smiley-normal.png"));
    ok &= art::save(trophy(), dir, QStringLiteral("trophy-normal.png"));
    ok &= art::save(inactiveMark(), dir, QStringLiteral("inactive-table-icon.png"));
    return ok ? 0 : 1;
}
