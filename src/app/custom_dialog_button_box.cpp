/*
 * Derives the minimum size from the buttons' own minimum sizes.
 */
#include "app/custom_dialog_button_box.h"

#include <QAbstractButton>

#include <algorithm>

QSize CustomDialogButtonBox::minimumSizeHint() const
{
    // Two buttons 80 wide give -10 + 110 + 110 = 210.
    int width = -10;
    int height = 0;
    for (const QAbstractButton* button : buttons()) {
        width += button->minimumWidth() + 30;
        height = std::max(height, button->minimumHeight());
    }
    return QSize(width, height);
}
