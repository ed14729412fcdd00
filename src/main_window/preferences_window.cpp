/*
 * Shows the stored options in a form and writes check box and tile choices straight back to the
 * settings. The constructor relies on order: the check boxes are set after setupUi has connected
 * their slots, the combo boxes are filled before theirs are connected. A tile choice goes through
 * applyTileSet, which hands both indexes to TileGraphics and then redraws the preview from it. A
 * language choice goes to the TranslationsManager, and changeEvent renews the texts once Qt
 * reports the new language. An avatar goes from the chooser to the PlayerDb and comes back as a
 * picture update, which fills the label and ends the chooser.
 */
#include "main_window/preferences_window.h"

#include "app/auto_center_to_parent.h"
#include "base/settings.h"
#include "base/translations_manager.h"
#include "base/utils.h"
#include "game_window/sound_player.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_painter.h"
#include "main_window/avatar_dialog.h"
#include "player_db/player_db.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPicture>
#include <QSettings>

namespace {


// The tile used for the face-up preview (the 1 of Bamboo) and the code that draws a back.
constexpr int previewTile = 0;
constexpr int faceDownTile = 255;
constexpr int bottomSide = 0;
constexpr int rightSide = 1;

// Shows the wait cursor while a synchronous re-rendering or re-translation runs.
class WaitCursor
{
public:
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore; tying the
    // pair to a scope covers every way out of a slot.
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and take off a cursor set elsewhere.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Only Qt::Checked stores true; a partially checked box would store false, like an unchecked one.
void writeCheckState(const setting::Setting<bool>& option, int newState)
{
    option.setValue(newState == Qt::Checked);
}

// A stored index outside the names selects the first entry; the setting itself is left as it is.
void fillComboBox(QComboBox* combo, const QStringList& names, int index)
{
    // Adding to an empty box already selects entry 0 and emits currentIndexChanged, so callers
    // connect their slot after this. With 4 names, index 3 is kept, while 4 and -1 select 0.
    combo->addItems(names);
    combo->setCurrentIndex(index >= 0 && index < names.size() ? index : 0);
}

// Runs paint before it returns, so the lambda may capture the caller's locals by reference.
template<class Paint>
QPicture record(Paint paint)
{
    QPicture picture;
    QPainter painter(&picture);
    paint(painter);
    // The recording is complete only when the painter has ended, so that comes before the picture
    // is handed back.
    painter.end();
    return picture;
}

} // namespace

PreferencesWindow::PreferencesWindow(TranslationsManager* translations, PlayerDb* playerDb, QWidget* parent)
    : QWidget(parent)
    , translations(translations)
    , playerDb(playerDb)
{
    // Creates the widgets and connects the slots named on_, object name, signal name. Renaming a
    // box in the form or its slot here breaks that connection without a compile error.
    ui.setupUi(this);

    QSettings settings;
    // A box that becomes checked runs its slot here: the value is written back unchanged, the sound
    // box starts the lobby music, and a stored compact view is announced.
    ui.autoPassCheckBox->setCheckState(settingsCheckState(settings, setting::autoPass));
    ui.autoPopdownScoreDialog->setCheckState(settingsCheckState(settings, setting::autoPopdownScoreDialog));
    ui.inGameSoundCheckBox->setCheckState(settingsCheckState(settings, setting::sound));
    ui.animationsCheckBox->setCheckState(settingsCheckState(settings, setting::animations));
    ui.compactViewBox->setCheckState(settingsCheckState(settings, setting::compactView));
    ui.tableInvitesCheckBox->setCheckState(settingsCheckState(settings, setting::showTableInvites));

    connect(playerDb, &PlayerDb::playerPictureUpdate, this, &PreferencesWindow::onPlayerPictureUpdate);
    // The signal tells only of later changes, so the picture of the moment is fetched by a direct
    // call.
    onPlayerPictureUpdate(playerDb->ownPid());

    fillComboBox(ui.tileBlankSelection, TileGraphics::tileBlankNames(), setting::tileBlank.value(settings));
    fillComboBox(ui.tileFaceSelection, TileGraphics::tileFaceNames(), setting::tileFace.value(settings));
    // Takes the indexes from the boxes, not from the settings: a stored index out of range is
    // applied as the 0 that the box shows.
    applyTileSet(ui.tileBlankSelection->currentIndex(), ui.tileFaceSelection->currentIndex());
    // Connected only now, so that building the page writes neither tile setting.
    connect(ui.tileBlankSelection, &QComboBox::currentIndexChanged, this,
            &PreferencesWindow::onTileBlankSelectionIndexChanged);
    connect(ui.tileFaceSelection, &QComboBox::currentIndexChanged, this,
            &PreferencesWindow::onTileFaceSelectionIndexChanged);

    const QString current = translations->language();
    // Each entry carries its language code as item data, which the slot reads back. If no code
    // equals the current one, the first entry stays selected. The slot is connected after the
    // loop, so filling the list does not set a language.
    for (const auto& [code, name] : translations->availableLanguages()) {
        ui.languageSelection->addItem(QIcon(), name, code);
        if (code == current)
            ui.languageSelection->setCurrentIndex(ui.languageSelection->count() - 1);
    }
    connect(ui.languageSelection, &QComboBox::currentIndexChanged, this,
            &PreferencesWindow::onLanguageSelectionCurrentIndexChanged);
}

PreferencesWindow::~PreferencesWindow() = default;

// Works without the page: it passes both indexes as stored, where the page passes those its boxes
// show.
void applyStoredTileSet()
{
    const QSettings settings;
    TileGraphics::get()->setTileSet(setting::tileBlank.value(settings), setting::tileFace.value(settings));
}

void PreferencesWindow::onPlayerPictureUpdate(qint32 pid)
{
    // The signal carries the id of the player whose picture changed; this page shows only the own
    // one.
    if (pid != playerDb->ownPid())
        return;
    ui.avatarLabel->clear();
    ui.avatarLabel->setPixmap(playerDb->picture(pid, true));
    // A chooser closed a moment ago waits for its deletion; closing it again would take off a wait
    // cursor that is not its own.
    if (chooser && chooser->isVisible())
        chooser->onChangeAvatarSucceded();
}

void PreferencesWindow::on_autoPassCheckBox_stateChanged(int newState)
{
    writeCheckState(setting::autoPass, newState);
}

void PreferencesWindow::on_autoPopdownScoreDialog_stateChanged(int newState)
{
    writeCheckState(setting::autoPopdownScoreDialog, newState);
}

void PreferencesWindow::on_inGameSoundCheckBox_stateChanged(int newState)
{
    writeCheckState(setting::sound, newState);
    // The player plays only while the setting just written is true.
    if (newState == Qt::Unchecked)
        SoundPlayer::instance()->stop(SoundPlayer::LobbyMusic);
    else if (newState == Qt::Checked)
        SoundPlayer::instance()->play(SoundPlayer::LobbyMusic, SoundPlayer::Loop);
}

void PreferencesWindow::on_animationsCheckBox_stateChanged(int newState)
{
    writeCheckState(setting::animations, newState);
}

void PreferencesWindow::on_compactViewBox_stateChanged(int newState)
{
    writeCheckState(setting::compactView, newState);
    emit compactViewChanged(newState == Qt::Checked);
}

void PreferencesWindow::on_tableInvitesCheckBox_stateChanged(int newState)
{
    writeCheckState(setting::showTableInvites, newState);
}

// The setting keeps the index, not the name, so a stored choice depends on the order of the names.
// The other box supplies the second half of the pair that setTileSet takes.
void PreferencesWindow::onTileFaceSelectionIndexChanged(int index)
{
    const WaitCursor wait;
    setting::tileFace.setValue(index);
    applyTileSet(ui.tileBlankSelection->currentIndex(), index);
}

void PreferencesWindow::onTileBlankSelectionIndexChanged(int index)
{
    const WaitCursor wait;
    setting::tileBlank.setValue(index);
    applyTileSet(index, ui.tileFaceSelection->currentIndex());
}

// The order matters: the preview draws with the painter of the set that is in use by then.
void PreferencesWindow::applyTileSet(int blankIndex, int faceIndex)
{
    TileGraphics::get()->setTileSet(blankIndex, faceIndex);
    updateTilePreview();
}

// The labels hold recorded drawings, which do not follow a later change of the tile set; this has
// to run again after each one.
void PreferencesWindow::updateTilePreview()
{
    // Drawn at scale 1 whatever the game scale is.
    const TilePainter* tiles = TileGraphics::get()->basePainter();
    const QPoint origin(0, 0);
    ui.tileFront->setPicture(
        record([&](QPainter& p) { tiles->paintDeclared(&p, origin, previewTile, bottomSide, false); }));
    ui.tileBack->setPicture(
        record([&](QPainter& p) { tiles->paintDeclared(&p, origin, faceDownTile, bottomSide, false); }));
    ui.hiddenTileRight->setPicture(record([&](QPainter& p) { tiles->paintHidden(&p, origin, rightSide); }));
}

void PreferencesWindow::onLanguageSelectionCurrentIndexChanged(int index)
{
    // A combo box reports -1 when nothing is selected, and there is no code to read then.
    if (index < 0)
        return;
    const WaitCursor wait;
    translations->setLanguage(ui.languageSelection->itemData(index, Qt::UserRole).toString());
}

void PreferencesWindow::on_setAvatarButton_clicked()
{
    // The pointer clears itself when the dialog is deleted, so a second click is ignored while a
    // chooser exists, even one already closed but not yet deleted.
    if (chooser)
        return;
    auto* dialog = new AvatarDialog(this);
    chooser = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Success and failure come back by different ways: a failure goes straight to the dialog, a
    // success arrives as the own picture's update in onPlayerPictureUpdate.
    connect(dialog, &AvatarDialog::changeAvatar, playerDb, &PlayerDb::setPicture);
    connect(playerDb, &PlayerDb::changePictureFailed, dialog, &AvatarDialog::onChangeAvatarFailed);
    new AutoCenterToParent(dialog);
    dialog->show();
    dialog->centerOnParent();
}

void PreferencesWindow::changeEvent(QEvent* event)
{
    // retranslateUi renews the form's own texts; the tile names were added in code and need their
    // own pass.
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        retranslateTileNames();
    }
    QWidget::changeEvent(event);
}

// Replaces the texts in place instead of refilling the boxes, so the selection stays, no index
// change is emitted and no tile set is applied. This counts on the names coming in the same order
// and number as when the boxes were filled.
void PreferencesWindow::retranslateTileNames()
{
    const QStringList blanks = TileGraphics::tileBlankNames();
    for (int i = 0; i < blanks.size(); ++i)
        ui.tileBlankSelection->setItemText(i, blanks[i]);
    const QStringList faces = TileGraphics::tileFaceNames();
    for (int i = 0; i < faces.size(); ++i)
        ui.tileFaceSelection->setItemText(i, faces[i]);
}
