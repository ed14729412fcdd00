#pragma once

#include "ui_preferences_view.h"

#include <QPointer>
#include <QWidget>

class AvatarDialog;
class PlayerDb;
class TranslationsManager;

// The preferences page: the interface language, the game options, the avatar and the tile designs.
// Every choice is written to the settings the moment it is made; there is nothing to apply. The
// page applies the stored tile designs to TileGraphics when it is built (see applyStoredTileSet) and
// whenever the player picks another face or back. It is built when its tab is first shown, after the
// login, once the player directory knows the own player, whose picture it shows.
class PreferencesWindow : public QWidget
{
    Q_OBJECT

public:
    // Neither is owned; both must outlive the page.
    PreferencesWindow(TranslationsManager* translations, PlayerDb* playerDb, QWidget* parent);
    ~PreferencesWindow() override;

signals:
    // After setting::compactView was written by the player's (or the stored) choice.
    void compactViewChanged(bool compactView);

public slots:
    // A new own picture also ends an open avatar chooser: the upload it made has succeeded.
    void onPlayerPictureUpdate(qint32 pid);
    void on_autoPassCheckBox_stateChanged(int newState);
    void on_autoPopdownScoreDialog_stateChanged(int newState);
    void on_setAvatarButton_clicked();
    void on_inGameSoundCheckBox_stateChanged(int newState);
    void on_animationsCheckBox_stateChanged(int newState);
    void on_compactViewBox_stateChanged(int newState);
    void onTileBlankSelectionIndexChanged(int index);
    void onTileFaceSelectionIndexChanged(int index);
    void onLanguageSelectionCurrentIndexChanged(int index);
    void on_tableInvitesCheckBox_stateChanged(int newState);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTileSet(int blankIndex, int faceIndex);
    void updateTilePreview();
    void retranslateTileNames();

    TranslationsManager* translations;
    PlayerDb* playerDb;
    Ui_PreferencesView ui;
    // The open avatar chooser; the window may show it above this page, outside its children.
    QPointer<AvatarDialog> chooser;
};

// Applies the stored tile designs (setting::tileBlank, setting::tileFace; the first of each where the
// stored index names none) to TileGraphics; nothing is rendered when they are the ones in use.
void applyStoredTileSet();
