#pragma once
// One row of the claim dialog: the offered meld drawn as tiles with the claimed tile marked, and
// one button, named after the kind of claim, that hands the offer back.

#include "game_values/meld_offer.h"
#include "ui_meld_choice.h"

#include <QFrame>
#include <QGraphicsScene>

class MeldView;
class QGraphicsItem;
class QGraphicsView;

class MeldChoice : public QFrame
{
    Q_OBJECT

public:
    // discard: the tile the offer claims. Throws std::runtime_error for an offer it cannot show:
    // a chow that does not contain the discard, a pair, or a meld the picture cannot draw.
    MeldChoice(QWidget* parent, const meld_offer& offer, const tile& discard);
    ~MeldChoice() override;

    const meld_offer& offer() const { return offer_; }
    int kind() const { return kind_; }
    QSize sizeHint() const override;

    // Fits the view's scene rectangle to the item's children and centres the view on the item.
    static void fitView(QGraphicsView* view, QGraphicsItem* item);

signals:
    void selected(meld_offer offer);

public slots:
    void buttonClicked();
    void onTileGraphicsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    QString kindText() const;
    void setKindShortcut();

    Ui_MeldChoice ui;
    QGraphicsScene* scene;
    MeldView* meldView;
    meld_offer offer_;
    int kind_ = -1;
};
