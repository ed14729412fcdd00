#pragma once

#include "ui_tab_widget.h"

#include <QWidget>

class QIcon;

// A tab widget whose tab bar, page stack and bottom frame are separate parts that style sheets
// address by name ("tabBarContainer", "tabBar", "tabPane", "bottomFrame"); the tabs sit at the left.
class UTabWidget : public QWidget
{
    Q_OBJECT

public:
    explicit UTabWidget(QWidget* parent = nullptr);

    int insertTab(int index, QWidget* page, const QString& label);
    int addTab(QWidget* page, const QString& label);
    void removeTab(int index);
    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    QWidget* widget(int index) const;
    int indexOf(QWidget* page) const;
    void setTabText(int index, const QString& text);
    void setTabIcon(int index, const QIcon& icon);

signals:
    void currentChanged(int currentIndex);

private:
    void layoutTabBar();

    Ui_UTabWidget ui;
};
