#pragma once

#include <QLabel>

// A label that shortens its text to its width with an ellipsis (in the middle unless told
// otherwise) and shows the whole text as tool tip. Its text is plain, never markup: it shows names
// and texts from the server, and markup cannot be shortened by characters anyway.
class ULabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(Qt::TextElideMode elideMode READ elideMode WRITE setElideMode STORED true DESIGNABLE true)

public:
    explicit ULabel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    explicit ULabel(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    Qt::TextElideMode elideMode() const;
    void setElideMode(Qt::TextElideMode mode);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setText(const QString& text);
    void clear();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showElided();
    void computeFullSizeHint();

    Qt::TextElideMode elide = Qt::ElideMiddle;
    QString fullText;
    QSize fullSizeHint{-1, -1};
};
