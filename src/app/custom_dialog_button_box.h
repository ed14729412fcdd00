#pragma once

#include <QDialogButtonBox>

// A dialog button box whose minimum width is what its buttons' minimum widths (from the style
// sheets) and fixed gaps need: 10 pixels at each end and 30 between buttons.
class CustomDialogButtonBox : public QDialogButtonBox
{
    Q_OBJECT

public:
    using QDialogButtonBox::QDialogButtonBox;

    QSize minimumSizeHint() const override;
};
