// Draws the text images of the game table: the claim words, the notices of a missed turn and of
// furiten, the ready mark and the washout word, in the default (English), Japanese, simplified and
// traditional Chinese folders under text-images, one for each language the client offers. The
// output is committed; run this again after changing the words:
//   draw_text_images resources/default/text-images
// The Japanese and Chinese words need the CJK fonts of their scripts (Debian fonts-noto-cjk); the
// tool refuses to draw with a substitute.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>

#include <cstdio>

namespace {

enum class Tone { Claim, Win, Notice };

struct TextImage
{
    const char* file;
    int pixelSize;
    Tone tone;
    const char* english;
    const char* japanese;
    const char* chinese;
    const char* traditional;
};

// The words of each image; the claim words of Riichi tables (chii, pon, kan) are the Japanese ones.
const TextImage images[] = {
    {"claim-chow", 40, Tone::Claim, "Chow!", "チー", "吃", "吃"},
    {"claim-pong", 40, Tone::Claim, "Pong!", "ポン", "碰", "碰"},
    {"claim-kong", 40, Tone::Claim, "Kong!", "カン", "杠", "槓"},
    {"claim-chii", 40, Tone::Claim, "Chii!", "チー", "吃", "吃"},
    {"claim-pon", 40, Tone::Claim, "Pon!", "ポン", "碰", "碰"},
    {"claim-kan", 40, Tone::Claim, "Kan!", "カン", "杠", "槓"},
    {"claim-riichi", 40, Tone::Claim, "Riichi!", "リーチ", "立直", "立直"},
    {"claim-ron", 40, Tone::Win, "Ron!", "ロン", "荣和", "榮和"},
    {"claim-tsumo", 40, Tone::Win, "Tsumo!", "ツモ", "自摸", "自摸"},
    {"claim-mahjong-game-view", 40, Tone::Win, "Mahjong!", "和了", "和牌", "胡牌"},
    {"claim-mahjong", 28, Tone::Win, "Mahjong!", "和了", "和牌", "胡牌"},
    {"claim-tenpai", 28, Tone::Claim, "Tenpai", "聴牌", "听牌", "聽牌"},
    {"timeout", 36, Tone::Notice, "Time out", "時間切れ", "超时", "超時"},
    {"furiten", 36, Tone::Notice, "Furiten", "フリテン", "振听", "振聽"},
    {"ready", 20, Tone::Claim, "Ready", "準備完了", "准备", "準備"},
    {"washout", 44, Tone::Notice, "Washout", "流局", "流局", "流局"},
};

struct Palette
{
    QColor top;
    QColor bottom;
    QColor outline;
};

Palette paletteOf(Tone tone)
{
    switch (tone) {
    case Tone::Claim:
        return {QColor(0xfb, 0xe6, 0x9a), QColor(0xd9, 0x9a, 0x2b), QColor(0x3b, 0x24, 0x10)};
    case Tone::Win:
        return {QColor(0xff, 0xb0, 0x8a), QColor(0xc2, 0x32, 0x24), QColor(0x3a, 0x0c, 0x08)};
    case Tone::Notice:
        break;
    }
    return {QColor(0xff, 0xff, 0xff), QColor(0xdc, 0xe4, 0xee), QColor(0x7a, 0x14, 0x14)};
}

// The word filled with a vertical gradient inside a dark outline, over a soft drop shadow, on a
// transparent background cropped to the drawing.
QImage drawWord(const QString& text, const QFont& font, Tone tone)
{
    const Palette palette = paletteOf(tone);
    const qreal outline = font.pixelSize() / 10.0;
    const QPointF shadow(outline * 0.8, outline * 1.2);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const qreal margin = outline + 2;
    const QSize size(qCeil(bounds.width() + 2 * margin + shadow.x()), qCeil(bounds.height() + 2 * margin + shadow.y()));
    path.translate(margin - bounds.left(), margin - bounds.top());

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 110), 2 * outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawPath(path.translated(shadow));
    p.setPen(QPen(palette.outline, 2 * outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QLinearGradient fill(0, margin, 0, margin + bounds.height());
    fill.setColorAt(0, palette.top);
    fill.setColorAt(1, palette.bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    return image;
}

bool hasFamily(const QString& family)
{
    return QFontDatabase::families().contains(family);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_text_images <text-images folder>\n");
        return 2;
    }
    struct Language
    {
        const char* folder;
        const char* family;
        const char* TextImage::*word;
    };
    const Language languages[] = {
        {"", "DejaVu Sans", &TextImage::english},
        {"ja", "Noto Sans CJK JP", &TextImage::japanese},
        {"zh", "Noto Sans CJK SC", &TextImage::chinese},
        {"zh_TW", "Noto Sans CJK TC", &TextImage::traditional},
    };
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const Language& language : languages) {
        const QString family = QString::fromLatin1(language.family);
        if (!hasFamily(family)) {
            std::fprintf(stderr, "font %s is missing (Debian fonts-dejavu-core, fonts-noto-cjk)\n", language.family);
            return 1;
        }
        const QString folder = QString::fromLatin1(language.folder);
        if (!root.mkpath(folder.isEmpty() ? QStringLiteral(".") : folder)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(root.filePath(folder)));
            return 1;
        }
        const QDir dir(root.filePath(folder));
        for (const TextImage& image : images) {
            QFont font(family);
            font.setPixelSize(image.pixelSize);
            font.setWeight(QFont::Black);
            const QString file = dir.filePath(QString::fromLatin1(image.file) + QStringLiteral(".png"));
            if (!drawWord(QString::fromUtf8(image.*language.word), font, image.tone).save(file, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
