/*
 * Offers the default avatars and a picture from the user's disk, and sends the choice out through
 * changeAvatar, scaled to fit 64 x 64. A wait cursor is set just before the signal and stays until
 * the outcome is reported: success closes the dialog, and closeEvent takes the cursor away, while
 * failure restores it and leaves the dialog open for another try.
 */
#include "main_window/avatar_dialog.h"

#include "app/find_main_window.h"
#include "app/message_box.h"
#include "main_window/avatar.h"
#include "main_window/avatar_delegate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMainWindow>
#include <QStandardItemModel>

#include <algorithm>

namespace {

const QSize avatarSize(64, 64);

// An own picture is decoded only in these formats, and only within these bounds, before anything
// of it is scaled.
const QByteArray ownPictureFormats[] = {"png", "jpeg", "gif"};
constexpr qint64 maxOwnPictureBytes = 8 * 1024 * 1024;
constexpr int maxOwnPictureSide = 8192;

// The longer side becomes 64 and the shape is kept: 128 x 32 turns into 64 x 16. Smaller pictures
// are enlarged too, 32 x 32 to 64 x 64.
QImage scaledToAvatar(const QImage& image)
{
    return image.scaled(avatarSize, Qt::KeepAspectRatio, Qt::FastTransformation);
}

enum class OwnPicture { Loaded, Unreadable, Invalid, TooLarge };

// The cheap checks run first and the pixels are decoded last, so a file over a limit is turned
// away before that work. The image is written only once the checks have passed.
OwnPicture readOwnPicture(const QString& fileName, QImage& image)
{
    // Whether this user may read it, whatever the permission bits of others say.
    const QFileInfo info(fileName);
    if (!info.isFile() || !info.isReadable())
        return OwnPicture::Unreadable;
    // The limit itself is still accepted, as is a side of exactly 8192 below.
    if (info.size() > maxOwnPictureBytes)
        return OwnPicture::TooLarge;
    QImageReader reader(fileName);
    // The format comes from the file's bytes and not its extension, so a PNG named .jpg counts as
    // PNG. Content that is not recognised gives an empty format, which is not in the list.
    reader.setDecideFormatFromContent(true);
    if (!std::ranges::count(ownPictureFormats, reader.format()))
        return OwnPicture::Invalid;
    const QSize size = reader.size();
    if (size.width() > maxOwnPictureSide || size.height() > maxOwnPictureSide)
        return OwnPicture::TooLarge;
    image = reader.read();
    return image.isNull() ? OwnPicture::Invalid : OwnPicture::Loaded;
}

} // namespace

AvatarDialog::AvatarDialog(QWidget* parent)
    : MahjongDialog(parent, HideTopBar)
    , content(new QWidget(this))
{
    qRegisterMetaType<Avatar>("Avatar");
    ui.setupUi(content);
    content->setFixedSize(318, 399);
    // The view owns neither its model nor its delegate, so both get a parent here that deletes
    // them.
    model = new QStandardItemModel(content);
    connect(ui.avatarView, &QListView::doubleClicked, this, &AvatarDialog::onAvatarDoubleClicked);
    ui.avatarView->setItemDelegate(new AvatarDelegate(this));
    ui.avatarView->setModel(model);
    loadDefaultAvatars();
    // With no avatar loaded there is no first entry and no selection, and Ok then does nothing.
    if (const QModelIndex first = model->index(0, 0); first.isValid())
        ui.avatarView->setCurrentIndex(first);
    setWidget(content);
    setWindowTitle(content->windowTitle());
    // Without a title bar, its Cancel is what Escape gives.
    ui.okButton->setDefault(true);
    setCancelButton(ui.cancelButton);
    // The form was set up on the content widget, so its automatic connection does not look for
    // slots in this dialog. This call finds the on_..._clicked slots by the buttons' names and has
    // to follow setupUi.
    QMetaObject::connectSlotsByName(this);
}

AvatarDialog::~AvatarDialog() = default;

// The "avatars" search paths must be set before the dialog is built. Pictures are listed folder by
// folder, by name within each, and one that cannot be loaded is logged and left out.
void AvatarDialog::loadDefaultAvatars()
{
    const QStringList filters{QStringLiteral("*.png"), QStringLiteral("*.gif"), QStringLiteral("*.jpg"),
                              QStringLiteral("*.bmp")};
    for (const QString& path : QDir::searchPaths(QStringLiteral("avatars"))) {
        const QDir dir(path);
        for (const QString& name : dir.entryList(filters, QDir::Files, QDir::Name)) {
            const QString file = dir.absoluteFilePath(name);
            const QImage image(file);
            if (image.isNull()) {
                qWarning().noquote() << QStringLiteral("failed to load default avatar from \"%1\"").arg(file);
                continue;
            }
            addAvatar(image);
        }
    }
}

void AvatarDialog::addAvatar(const QImage& image)
{
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(Avatar(scaledToAvatar(image))), Qt::DisplayRole);
    // Otherwise a double click, which here picks the avatar, could also open an editor on the
    // entry.
    item->setEditable(false);
    model->setItem(model->rowCount(), 0, item);
}

// Serves both the double click and the Ok button. The picture was already scaled when it entered
// the list, so it is sent as it is.
void AvatarDialog::onAvatarDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QVariant value = index.data(Qt::DisplayRole);
    if (!value.canConvert<Avatar>())
        return;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    emit changeAvatar(value.value<Avatar>().image());
}

void AvatarDialog::on_okButton_clicked()
{
    onAvatarDoubleClicked(ui.avatarView->currentIndex());
}

void AvatarDialog::on_cancelButton_clicked()
{
    close();
}

void AvatarDialog::on_customButton_clicked()
{
    const QString fileName = chooseImageFile();
    // The name is empty when the user cancels the file dialog.
    if (fileName.isEmpty())
        return;
    QImage image;
    switch (readOwnPicture(fileName, image)) {
    case OwnPicture::Loaded:
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        emit changeAvatar(scaledToAvatar(image));
        break;
    case OwnPicture::Unreadable:
        warn(tr("The file %1 is unreadable").arg(fileName));
        break;
    case OwnPicture::Invalid:
        warn(tr("The file %1 is an invalid image").arg(fileName));
        break;
    case OwnPicture::TooLarge:
        warn(tr("The file %1 is too large").arg(fileName));
        break;
    }
}

QString AvatarDialog::chooseImageFile()
{
    return QFileDialog::getOpenFileName(this, tr("Locate Avatar Image"), QDir::homePath(),
                                        tr("Image files") + QStringLiteral(" (*.png *.gif *.jpg *.bmp)"));
}

void AvatarDialog::onChangeAvatarSucceded()
{
    close();
}

void AvatarDialog::onChangeAvatarFailed()
{
    // Restored before the message, so that the user answers it with a normal pointer.
    QApplication::restoreOverrideCursor();
    warn(tr("Failed to change avatar"));
}

void AvatarDialog::warn(const QString& text)
{
    // The message belongs to the main window if there is one, and otherwise to this dialog's own
    // window.
    QWidget* parent = findMainWindow();
    ModelessMsgBox::warning(parent ? parent : window(), windowTitle(), text, QDialogButtonBox::Ok);
}

void AvatarDialog::closeEvent(QCloseEvent* event)
{
    // The cursor is still set when a successful change closes the dialog, but not when the user
    // cancels without having chosen anything.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    event->accept();
}

void AvatarDialog::changeEvent(QEvent* event)
{
    // The form's own retranslation is not called, so a translated widget added to the form needs
    // its own line here.
    if (event->type() == QEvent::LanguageChange) {
        content->setWindowTitle(tr("Choose avatar"));
        ui.label->setText(tr("Choose avatar"));
        ui.label_2->setText(tr("Avatar images can only be 64x64 pixels (will be scaled down if larger)"));
        ui.customButton->setText(tr("Custom..."));
        ui.okButton->setText(tr("Ok"));
        ui.cancelButton->setText(tr("Cancel"));
    }
    MahjongDialog::changeEvent(event);
}
