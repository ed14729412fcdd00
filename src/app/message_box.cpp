#include "app/message_box.h"

#include "app/custom_dialog_button_box.h"
#include "app/msg_box_finished_helper.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ModelessMsgBox {

namespace {

constexpr int firstButtonBit = 10; // QDialogButtonBox::Ok
constexpr int buttonBitCount = 18; // up to QDialogButtonBox::RestoreDefaults

MsgBox* createBox(QWidget* parent, const QString& title, const QString& text,
                  QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton)
{
    auto* box = new MsgBox(title, text, parent);
    auto* buttonBox = box->findChild<QDialogButtonBox*>();
    Q_ASSERT_X(buttonBox != nullptr, "ModelessMsgBox", "buttonBox != 0");

    QPushButton* preferred = nullptr;
    for (int bit = firstButtonBit; bit < firstButtonBit + buttonBitCount; ++bit) {
        const auto standard = QDialogButtonBox::StandardButton(1u << bit);
        if (!buttons.testFlag(standard))
            continue;
        QPushButton* button = buttonBox->addButton(standard);
        const bool isPreferred = defaultButton == QDialogButtonBox::NoButton
                                     ? buttonBox->buttonRole(button) == QDialogButtonBox::AcceptRole
                                     : standard == defaultButton;
        if (!preferred && isPreferred)
            preferred = button;
    }
    // The default look, and Return once the box has the focus. The box takes no focus by itself, so
    // that a key meant for the window beneath never answers it: a caller whose box answers the
    // user's own action hands it the focus (MahjongDialog::takeFocus).
    if (preferred)
        preferred->setDefault(true);

    buttonBox->updateGeometry();
    buttonBox->parentWidget()->layout()->activate();
    box->layout()->activate();

    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    box->raise();
    box->centerOnParent();
    return box;
}

} // namespace

MsgBox::MsgBox(const QString& title, const QString& text, QWidget* parent)
    : MahjongDialog(parent, ShowCloseButton)
{
    setAttribute(Qt::WA_DeleteOnClose);

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    label = new QLabel(text, content);
    label->setObjectName(QStringLiteral("messageText"));
    // Message texts may carry names and texts from the server: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    buttonBox = new CustomDialogButtonBox(content);
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::clicked, this, &MsgBox::onClicked);
    buttonBox->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this) != 0);

    content->setWindowTitle(title);
    setWidget(content);
}

void MsgBox::setText(const QString& text)
{
    label->setText(text);
    label->parentWidget()->layout()->activate();
    layout()->activate();
    adjustSize();
}

void MsgBox::onClicked(QAbstractButton* button)
{
    onFinished(buttonBox->standardButton(button));
}

void MsgBox::onFinished(int result)
{
    // A callback that opens a modal dialog keeps this box on screen a while: answer only once.
    if (answered)
        return;
    answered = true;
    const QPointer<MsgBox> self(this);
    emit finished(result);
    if (self) {
        // Gone from the screen at once, which hands the focus back if the box had taken it.
        hide();
        deleteLater();
    }
}

void MsgBox::closeEvent(QCloseEvent* event)
{
    if (!answered) {
        answered = true;
        emit finished(0);
    }
    event->accept();
}

MsgBox* information(QWidget* parent, const QString& title, const QString& text,
                    QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton)
{
    return createBox(parent, title, text, buttons, defaultButton);
}

MsgBox* warning(QWidget* parent, const QString& title, const QString& text, QDialogButtonBox::StandardButtons buttons,
                QDialogButtonBox::StandardButton defaultButton)
{
    return createBox(parent, title, text, buttons, defaultButton);
}

MsgBox* critical(QWidget* parent, const QString& title, const QString& text,
                 QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton)
{
    return createBox(parent, title, text, buttons, defaultButton);
}

MsgBox* question(QWidget* parent, const QString& title, const QString& text,
                 QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton)
{
    return createBox(parent, title, text, buttons, defaultButton);
}

void connectFinished(QObject* box, const std::function<void(int)>& callback)
{
    auto* msgBox = qobject_cast<MsgBox*>(box);
    Q_ASSERT_X(msgBox != nullptr, "ModelessMsgBox::connectFinished", "box is a ModelessMsgBox::MsgBox");
    // Beside the box rather than in it, so it outlives the box's own deletion, and with what the box
    // was made for, wherever the box shows; a box without one keeps it itself, so that nothing is
    // left behind.
    QObject* owner = msgBox->home() ? msgBox->home() : msgBox;
    auto* helper = new detail::MsgBoxFinishedHelper(owner, callback);
    QObject::connect(msgBox, &MsgBox::finished, helper, &detail::MsgBoxFinishedHelper::onFinished);
}

} // namespace ModelessMsgBox
