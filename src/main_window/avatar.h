#pragma once

#include <QImage>
#include <QMetaType>
#include <QPixmap>
#include <QSize>

class QPainter;
class QStyleOptionViewItem;

// One picture of the avatar chooser's list, kept in its entry's display role, with the overlay
// that marks it chosen.
class Avatar
{
public:
    Avatar() = default;
    // The picture is taken as it is (the chooser scales it to fit 64 x 64 first).
    explicit Avatar(const QImage& image);

    QImage image() const;
    // The picture and a 2-pixel margin all round.
    QSize sizeHint() const;
    // The picture centred in the option's rectangle, under the overlay when the entry is selected.
    void paint(QPainter* painter, const QStyleOptionViewItem& option) const;

private:
    QImage picture;
    QPixmap selectedOverlay;
};

Q_DECLARE_METATYPE(Avatar)
