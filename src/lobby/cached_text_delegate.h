#pragma once
// CachedTextDelegate: the standard item delegate for lists of plain one-line texts that repaint
// often, such as the lobby's tables. The style still paints each cell's background, selection and
// focus; the text is drawn from laid-out, elided texts kept between paints, instead of shaping
// every visible text again on every repaint. Cells with an icon, a check box, wrapped or
// multi-line text are painted the standard way.

#include <QFont>
#include <QHash>
#include <QSize>
#include <QStaticText>
#include <QStyledItemDelegate>

class QStyle;

class CachedTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CachedTextDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static bool isPlainText(const QStyleOptionViewItem& option);
    // Empties both caches when the font or the style is not the one they were made with.
    void keepCachesFor(const QStyleOptionViewItem& option) const;
    const QStaticText& laidOut(const QStyleOptionViewItem& option, int width) const;

    struct TextKey
    {
        QString text;
        int width;
        Qt::TextElideMode elideMode;
        bool operator==(const TextKey&) const = default;
        friend size_t qHash(const TextKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.width, int(key.elideMode));
        }
    };
    mutable QFont font_;
    mutable const QStyle* style_ = nullptr;
    mutable QHash<TextKey, QStaticText> texts_;
    mutable QHash<QString, QSize> sizes_;
};
