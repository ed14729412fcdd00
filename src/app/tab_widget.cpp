#include "app/tab_widget.h"

#include <QIcon>

UTabWidget::UTabWidget(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    connect(ui.tabBar, &QTabBar::currentChanged, this, &UTabWidget::currentChanged);
}

int UTabWidget::insertTab(int index, QWidget* page, const QString& label)
{
    ui.tabPane->insertWidget(index, page);
    const int tab = ui.tabBar->insertTab(index, label);
    layoutTabBar();
    return tab;
}

int UTabWidget::addTab(QWidget* page, const QString& label)
{
    ui.tabPane->addWidget(page);
    const int tab = ui.tabBar->addTab(label);
    layoutTabBar();
    return tab;
}

void UTabWidget::removeTab(int index)
{
    QWidget* page = ui.tabPane->widget(index);
    if (!page)
        return;
    ui.tabPane->removeWidget(page);
    ui.tabBar->removeTab(index);
}

int UTabWidget::count() const
{
    return ui.tabPane->count();
}

int UTabWidget::currentIndex() const
{
    return ui.tabBar->currentIndex();
}

void UTabWidget::setCurrentIndex(int index)
{
    ui.tabBar->setCurrentIndex(index);
}

QWidget* UTabWidget::widget(int index) const
{
    return ui.tabPane->widget(index);
}

int UTabWidget::indexOf(QWidget* page) const
{
    return ui.tabPane->indexOf(page);
}

void UTabWidget::setTabText(int index, const QString& text)
{
    ui.tabBar->setTabText(index, text);
}

void UTabWidget::setTabIcon(int index, const QIcon& icon)
{
    ui.tabBar->setTabIcon(index, icon);
}

void UTabWidget::layoutTabBar()
{
    // A hidden tab bar does not tell its layout that it grew: without this it would keep the
    // height it had without tabs, none, once shown.
    ui.tabBar->updateGeometry();
    // A visible tab bar gets its new tab laid out before the next paint, not one frame later.
    if (isVisible())
        ui.tabBarContainer->layout()->activate();
}
