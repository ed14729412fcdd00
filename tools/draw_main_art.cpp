// Draws the main window's art into the default resource tree: the game logo of the lobby page, the
// top bar's band, the frame of the account box and of the side page, the backgrounds of the side
// panels and of the lobby chat, the icons of the main tabs and of the lobby chat (tabicons/), and
// the headers of the welcome and game-guide pages in each language (text-images/ and its language
// folders, as "textimages:" finds them). The output is committed; run this again after changing
// the art:
//   draw_main_art resources/default
// The Japanese and Chinese headers need the CJK fonts (Debian fonts-noto-cjk); the tool refuses
// to draw with a substitute.
#include "art_output.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QtMath>

#include <cstdio>

namespace {

const QColor ivory(0xf4, 0xef, 0xe0);
const QColor ivoryShade(0xd9, 0xd1, 0xbb);
const QColor jade(0x2f, 0x7a, 0x59);
const QColor gold(0xd9, 0xb4, 0x5a);
const QColor cinnabar(0xb8, 0x3a, 0x2e);
const QColor indigo(0x2c, 0x4a, 0x8a);
const QColor ink(0x12, 0x22, 0x19);

// The tile of the splash screen, small: a jade back for its thickness, an ivory face and the
// one-of-circles motif.
void drawTile(QPainter& p, const QRectF& face)
{
    p.save();
    p.translate(face.center());
    p.rotate(-6);
    const QRectF r(-face.width() / 2, -face.height() / 2, face.width(), face.height());
    const qreal corner = face.width() / 8;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(r.translated(4, 5), corner, corner);
    p.setBrush(jade);
    p.drawRoundedRect(r.translated(3, 3), corner, corner);
    QLinearGradient faceGradient(r.topLeft(), r.bottomRight());
    faceGradient.setColorAt(0, ivory);
    faceGradient.setColorAt(1, ivoryShade);
    p.setBrush(faceGradient);
    p.setPen(QPen(QColor(0xb9, 0xae, 0x92), 1));
    p.drawRoundedRect(r, corner, corner);
    const qreal outer = face.width() * 0.36;
    p.setPen(Qt::NoPen);
    const QColor rings[] = {indigo, ivory, jade, ivory, cinnabar, ivory};
    for (int i = 0; i < 6; ++i) {
        p.setBrush(rings[i]);
        const qreal radius = outer * (1.0 - i * 0.15);
        p.drawEllipse(QPointF(0, 0), radius, radius);
    }
    p.setBrush(gold);
    p.drawEllipse(QPointF(0, 0), outer * 0.12, outer * 0.12);
    p.restore();
}

// The product's name beside its tile on a transparent ground: the lobby page's lacquer shows
// through around the letters.
QImage logo()
{
    QImage image = art::blank(250, 76);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawTile(p, QRectF(8, 10, 42, 56));

    QFont name(QStringLiteral("DejaVu Serif"));
    name.setPixelSize(34);
    name.setBold(true);
    QPainterPath letters;
    letters.addText(68, 40, name, QStringLiteral("Jadewick"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawPath(letters.translated(1.5, 2));
    p.setBrush(ivory);
    p.drawPath(letters);

    QFont word(QStringLiteral("DejaVu Sans"));
    word.setPixelSize(14);
    word.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(word);
    p.setPen(gold);
    p.drawText(QRectF(70, 46, 180, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MAHJONG"));
    p.setPen(QPen(gold, 1));
    p.drawLine(QPointF(70, 68.5), QPointF(236, 68.5));
    return image;
}

// Jade lacquer lit from above with a gold line at the bottom. Plain across, so it stretches to
// any width without a seam.
QImage topBar()
{
    const int width = 64, height = 36;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient lacquer(0, 0, 0, height);
    lacquer.setColorAt(0, QColor(0x3f, 0x7d, 0x62));
    lacquer.setColorAt(0.5, QColor(0x2c, 0x5e, 0x48));
    lacquer.setColorAt(1, QColor(0x1f, 0x45, 0x35));
    p.fillRect(image.rect(), lacquer);
    p.setPen(QColor(255, 255, 255, 40));
    p.drawLine(0, 0, width - 1, 0);
    // Two rows, so that the line survives the band's squeezing to a lower bar.
    p.fillRect(QRect(0, height - 3, width, 2), QColor(0xa8, 0x88, 0x40));
    p.setPen(ink);
    p.drawLine(0, height - 1, width - 1, height - 1);
    return image;
}

// A dark panel with a gold edge and rounded corners: a border image, its borders 6 px wide.
QImage adFrame()
{
    const int size = 40;
    QImage image = art::blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient lacquer(0, 0, 0, size);
    lacquer.setColorAt(0, QColor(0x1a, 0x33, 0x28));
    lacquer.setColorAt(1, QColor(0x14, 0x26, 0x1e));
    p.setBrush(lacquer);
    p.setPen(QPen(gold.darker(130), 1.5));
    p.drawRoundedRect(QRectF(0.75, 0.75, size - 1.5, size - 1.5), 5, 5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    p.drawRoundedRect(QRectF(3.5, 3.5, size - 7, size - 7), 3, 3);
    return image;
}

// A seamless tile of dark lacquer with a faint lattice, behind the side panels.
QImage sidePanelBackground()
{
    const int size = 24;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(0x1b, 0x2a, 0x23));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 10), 1));
    // The diagonals of neighbouring tiles meet at the edges.
    for (int shift : {-size, 0, size}) {
        p.drawLine(QPointF(shift, 0), QPointF(shift + size, size));
        p.drawLine(QPointF(shift + size, 0), QPointF(shift, size));
    }
    return image;
}

// The lobby chat's background, repeated across: a header band of 26 px (the chat's title and icon
// stand on it) above the dark body colour, which the style sheet continues below the picture.
QImage lobbyChatBackground()
{
    const int width = 8, height = 64, header = 26;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x14, 0x21, 0x1b));
    QPainter p(&image);
    QLinearGradient band(0, 0, 0, header);
    band.setColorAt(0, QColor(0x3f, 0x7d, 0x62));
    band.setColorAt(1, QColor(0x2a, 0x5a, 0x45));
    p.fillRect(QRect(0, 0, width, header), band);
    p.setPen(QColor(255, 255, 255, 40));
    p.drawLine(0, 0, width - 1, 0);
    p.setPen(ink);
    p.drawLine(0, header - 1, width - 1, header - 1);
    return image;
}

// Tab icons: 24 x 24, light shapes inside a dark outline, so that they read on the dark tab and on
// the lighter selected one alike.
constexpr int iconSize = 24;

QPen outlinePen(qreal width = 1.2)
{
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A pavilion with a curved gold roof: the start page.
QImage startIcon()
{
    QImage image = art::blank(iconSize, iconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(outlinePen());
    p.setBrush(ivory);
    p.drawRect(QRectF(6.5, 11.5, 11, 10));
    p.setBrush(cinnabar);
    p.drawRect(QRectF(10.5, 15.5, 3, 6));
    QPainterPath roof;
    roof.moveTo(1.5, 12);
    roof.quadTo(7, 10, 12, 3);
    roof.quadTo(17, 10, 22.5, 12);
    roof.quadTo(12, 9.5, 1.5, 12);
    p.setBrush(gold);
    p.drawPath(roof);
    return image;
}

// A table seen from above, its four walls of tiles: the table lobby.
QImage lobbyIcon()
{
    QImage image = art::blank(iconSize, iconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(outlinePen());
    p.setBrush(QColor(0x3a, 0x8c, 0x66));
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 2, 2);
    p.setBrush(ivory);
    p.setPen(outlinePen(0.8));
    p.drawRect(QRectF(7, 4.5, 10, 3));
    p.drawRect(QRectF(7, 16.5, 10, 3));
    p.drawRect(QRectF(4.5, 7, 3, 10));
    p.drawRect(QRectF(16.5, 7, 3, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawEllipse(QPointF(12, 12), 1.8, 1.8);
    return image;
}

// A gold cup on a base: the tournaments.
QImage tournamentIcon()
{
    QImage image = art::blank(iconSize, iconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 5, 6, 7));
    p.drawEllipse(QRectF(16, 5, 6, 7));
    p.setPen(QPen(gold.darker(120), 1.6));
    p.drawEllipse(QRectF(2.5, 5.5, 5, 6));
    p.drawEllipse(QRectF(16.5, 5.5, 5, 6));
    QPainterPath cup;
    cup.moveTo(5.5, 2.5);
    cup.lineTo(18.5, 2.5);
    cup.cubicTo(18.5, 11.5, 15.5, 14.5, 12, 14.5);
    cup.cubicTo(8.5, 14.5, 5.5, 11.5, 5.5, 2.5);
    p.setPen(outlinePen());
    p.setBrush(gold);
    p.drawPath(cup);
    p.drawRect(QRectF(10.5, 14.5, 3, 3.5));
    p.drawRoundedRect(QRectF(6.5, 18, 11, 3.5), 1, 1);
    p.setPen(QPen(QColor(255, 248, 210, 210), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8.5, 4.5), QPointF(9.5, 10));
    return image;
}

// A gear: the settings.
QImage preferencesIcon()
{
    QImage image = art::blank(iconSize, iconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath gear;
    const QPointF centre(12, 12);
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal angle = qDegreesToRadians(360.0 * i / (teeth * 4) - 90 + 360.0 / teeth / 8);
        const qreal radius = (i % 4 < 2) ? 10.5 : 7.8;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 3.2, 3.2);
    p.setPen(outlinePen());
    p.setBrush(ivoryShade);
    p.drawPath(gear.subtracted(hole));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(centre + QPointF(-2.5, -2.5), 1.5, 1.5);
    return image;
}

void drawPerson(QPainter& p, QPointF head, qreal scale, const QColor& colour)
{
    p.setPen(outlinePen());
    p.setBrush(colour);
    QPainterPath body;
    const qreal w = 7.5 * scale, top = head.y() + 4.5 * scale, bottom = head.y() + 12.5 * scale;
    body.moveTo(head.x() - w, bottom);
    body.cubicTo(head.x() - w, top, head.x() + w, top, head.x() + w, bottom);
    body.closeSubpath();
    p.drawPath(body);
    p.drawEllipse(head, 3.6 * scale, 3.6 * scale);
}

// Two figures side by side: the friends.
QImage friendsIcon()
{
    QImage image = art::blank(iconSize, iconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawPerson(p, QPointF(15.5, 7), 0.95, QColor(0x6c, 0xb8, 0x92));
    drawPerson(p, QPointF(9, 9.5), 1.0, ivory);
    return image;
}

// A question mark on an ivory disc: the game guide.
QImage helpIcon()
{
    QImage image = art::blank(iconSize, iconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(outlinePen());
    p.setBrush(ivory);
    p.drawEllipse(QPointF(12, 12), 10.3, 10.3);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    QPainterPath mark;
    mark.addText(0, 0, font, QStringLiteral("?"));
    const QRectF bounds = mark.boundingRect();
    mark.translate(QPointF(12, 12) - bounds.center());
    p.setPen(Qt::NoPen);
    p.setBrush(jade);
    p.drawPath(mark);
    return image;
}

// A speech bubble with three dots: the lobby chat.
QImage chatIcon()
{
    QImage image = art::blank(iconSize, iconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.5, 3.5, 21, 14), 5, 5);
    QPainterPath tail;
    tail.moveTo(6, 16);
    tail.lineTo(5, 21.5);
    tail.lineTo(11.5, 16);
    tail.closeSubpath();
    p.setPen(outlinePen());
    p.setBrush(ivory);
    p.drawPath(bubble.united(tail));
    p.setPen(Qt::NoPen);
    p.setBrush(jade);
    for (qreal x : {7.0, 12.0, 17.0})
        p.drawEllipse(QPointF(x, 10.5), 1.7, 1.7);
    return image;
}

// A page header word: gold letters in a dark outline over a soft shadow, cropped to the drawing on
// a transparent ground, readable on the header's wood band.
QImage drawHeader(const QString& text, const QFont& font)
{
    const qreal outline = font.pixelSize() / 12.0;
    const QPointF shadow(outline, outline * 1.4);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const qreal margin = outline + 2;
    const QSize size(qCeil(bounds.width() + 2 * margin + shadow.x()), qCeil(bounds.height() + 2 * margin + shadow.y()));
    path.translate(margin - bounds.left(), margin - bounds.top());

    QImage image = art::blank(size.width(), size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 120), 2 * outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawPath(path.translated(shadow));
    p.setPen(QPen(QColor(0x2a, 0x18, 0x0a), 2 * outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QLinearGradient fill(0, margin, 0, margin + bounds.height());
    fill.setColorAt(0, QColor(0xff, 0xf4, 0xc8));
    fill.setColorAt(1, QColor(0xe6, 0xbc, 0x5c));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    return image;
}

struct HeaderLanguage
{
    const char* folder; // under text-images; empty for the common (English) one
    const char* family;
    const char* welcome;
    const char* howto;
};

const HeaderLanguage headerLanguages[] = {
    {"", "DejaVu Serif", "Welcome", "Game Guide"},
    {"ja", "Noto Serif CJK JP", "ようこそ", "ゲームガイド"},
    {"zh", "Noto Serif CJK SC", "欢迎", "游戏指南"},
    {"zh_TW", "Noto Serif CJK TC", "歡迎", "遊戲指南"},
};

bool saveHeaders(const QDir& tree)
{
    const QDir root(tree.filePath(QStringLiteral("text-images")));
    for (const HeaderLanguage& language : headerLanguages) {
        const QString family = QString::fromLatin1(language.family);
        if (!QFontDatabase::families().contains(family)) {
            std::fprintf(stderr, "font %s is missing (Debian fonts-dejavu-core, fonts-noto-cjk)\n", language.family);
            return false;
        }
        const QString folder = QString::fromLatin1(language.folder);
        if (!root.mkpath(folder.isEmpty() ? QStringLiteral(".") : folder)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(root.filePath(folder)));
            return false;
        }
        QFont font(family);
        font.setPixelSize(32);
        font.setBold(true);
        const QDir dir(root.filePath(folder));
        if (!art::save(drawHeader(QString::fromUtf8(language.welcome), font), dir, QStringLiteral("welcome.png"))
            || !art::save(drawHeader(QString::fromUtf8(language.howto), font), dir, QStringLiteral("howto.png")))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::optional<QDir> folder = art::outputFolder(argc, argv, "draw_main_art");
    if (!folder)
        return 2;
    const QDir& dir = *folder;
    if (!dir.mkpath(QStringLiteral("tabicons"))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir.filePath(QStringLiteral("tabicons"))));
        return 1;
    }
    const QDir icons(dir.filePath(QStringLiteral("tabicons")));
    bool ok = art::save(logo(), dir, QStringLiteral("logo.png"));
    ok &= art::save(topBar(), dir, QStringLiteral("top-bar.png"));
    ok &= art::save(adFrame(), dir, QStringLiteral("lobby-ad-bkg.png"));
    ok &= art::save(sidePanelBackground(), dir, QStringLiteral("side-panel-bkg.png"));
    ok &= art::save(lobbyChatBackground(), dir, QStringLiteral("lobby-chat-bkg.png"));
    ok &= art::save(startIcon(), icons, QStringLiteral("startpage.png"));
    ok &= art::save(lobbyIcon(), icons, QStringLiteral("lobby.png"));
    ok &= art::save(tournamentIcon(), icons, QStringLiteral("tournament.png"));
    ok &= art::save(preferencesIcon(), icons, QStringLiteral("preferences.png"));
    ok &= art::save(friendsIcon(), icons, QStringLiteral("friends.png"));
    ok &= art::save(helpIcon(), icons, QStringLiteral("help.png"));
    ok &= art::save(chatIcon(), icons, QStringLiteral("chat.png"));
    ok &= saveHeaders(dir);
    return ok ? 0 : 1;
}
