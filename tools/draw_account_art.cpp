// Draws the art of the account forms into the default resource tree: the login form's panel with
// its drop shadow (a border image: 3 px at the top and left, the shadow in the 29 px at the right
// and the 35 px at the bottom) and the account-creation form's background. The output is
// committed; run this again after changing the art:
//   draw_account_art resources
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>

namespace {

const QColor gold(0xd9, 0xb4, 0x5a);

bool save(const QImage& image, const QDir& dir, const QString& name)
{
    if (image.save(dir.filePath(name), "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

// Dark jade lacquer, lighter at the top, with a thin gold edge.
void drawPanel(QPainter& p, const QRectF& panel, qreal radius)
{
    QLinearGradient lacquer(panel.topLeft(), panel.bottomLeft());
    lacquer.setColorAt(0, QColor(0x2a, 0x5c, 0x46));
    lacquer.setColorAt(1, QColor(0x10, 0x2b, 0x20));
    p.setBrush(lacquer);
    p.setPen(QPen(gold, 1.5));
    p.drawRoundedRect(panel.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    // A faint inner line, as of an inlaid border.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    p.drawRoundedRect(panel.adjusted(4.5, 4.5, -4.5, -4.5), radius - 2, radius - 2);
}

// The panel fills all but the right 26 and the bottom 32 pixels; its shadow falls there, soft at
// its edge, so the border image's right and bottom parts carry only shadow.
QImage loginPanel()
{
    const int width = 300, height = 260;
    const int shadowRight = 26, shadowBottom = 32;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF panel(0, 0, width - shadowRight, height - shadowBottom);
    for (int i = 14; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 9));
        p.drawRoundedRect(panel.translated(10, 14).adjusted(-i, -i, i, i), 6 + i, 6 + i);
    }
    drawPanel(p, panel, 6);
    return image;
}

QImage createUserBackground()
{
    const int width = 240, height = 494;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient lacquer(0, 0, 0, height);
    lacquer.setColorAt(0, QColor(0x2a, 0x5c, 0x46));
    lacquer.setColorAt(1, QColor(0x10, 0x2b, 0x20));
    p.fillRect(image.rect(), lacquer);
    // A gold rule under the heading.
    p.setPen(QPen(QColor(gold.red(), gold.green(), gold.blue(), 150), 1));
    p.drawLine(QPointF(12, 40.5), QPointF(width - 12, 40.5));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_account_art <resources directory>\n");
        return 2;
    }
    const QDir defaults(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("default")));
    const bool ok = save(loginPanel(), defaults, QStringLiteral("login-bkg-with-dropshadow.png"))
                    && save(createUserBackground(), defaults, QStringLiteral("create-user-bkg.png"));
    return ok ? 0 : 1;
}
