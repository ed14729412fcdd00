#pragma once

#include "app/mahjong_dialog.h"

#include "ui_avatar_dialog.h"

#include <QImage>
#include <QString>

class QStandardItemModel;

// The avatar chooser: the client's own pictures, or an image file of the player's, emitted as
// changeAvatar() scaled to fit 64 x 64. It then shows the wait cursor until its owner reports the
// outcome: success closes it, failure is told and the player may choose again.
class AvatarDialog : public MahjongDialog
{
    Q_OBJECT

public:
    explicit AvatarDialog(QWidget* parent);
    ~AvatarDialog() override;

signals:
    void changeAvatar(const QImage& pixmap);

public slots:
    void onChangeAvatarSucceded();
    void onChangeAvatarFailed();
    void on_customButton_clicked();
    void on_cancelButton_clicked();
    void on_okButton_clicked();
    void onAvatarDoubleClicked(const QModelIndex& index);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The player's choice of an image file; empty when none was chosen.
    virtual QString chooseImageFile();

private:
    void loadDefaultAvatars();
    void addAvatar(const QImage& image);
    void warn(const QString& text);

    Ui_AvatarDialog ui;
    QWidget* content;
    QStandardItemModel* model;
};
