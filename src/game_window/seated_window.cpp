/*
 * Shows the terms of an offered seat and counts down the time to answer. Table data enters through
 * onTableInfo, which keeps a copy so that a language change or newly loaded table names can
 * rebuild the texts. The timer reports the time left to onTimerUpdate, which turns it into the
 * warning or hides the overlay at the end. Leave and Play stop the timer before they signal the
 * choice.
 */
#include "game_window/seated_window.h"

#include "connection/localization_db.h"
#include "game_values/money_texts.h"
#include "game_values/table_texts.h"
#include "game_window/u_timer.h"

#include <QEvent>

SeatedWindow::SeatedWindow(LocalizationDb* names, QWidget* parent, Clock& clock)
    : MahjongDialog(parent, PartOfPage | RunsOnAClock), countdown(new UTimer(this, clock)), names(names), content(new QWidget)
{
    countdown->setInterval(1000);
    setWidget(content);
    // The form is built on content, not on the dialog itself, so changeEvent has to retranslate
    // that same widget.
    ui.setupUi(content);
    connect(ui.leaveButton, &QAbstractButton::clicked, this, &SeatedWindow::onLeaveButtonClicked);
    connect(ui.playButton, &QAbstractButton::clicked, this, &SeatedWindow::onPlayButtonClicked);
    // Escape declines the seat, as Leave does.
    setCancelButton(ui.leaveButton);
    connect(countdown, &UTimer::timeout, this, &SeatedWindow::timeout);
    connect(countdown, &UTimer::update, this, &SeatedWindow::onTimerUpdate);
    if (names)
        connect(names, &LocalizationDb::tableNamesUpdated, this, &SeatedWindow::onTableNamesUpdated);
}

void SeatedWindow::startCountdown(const TimeSpan& span)
{
    countdown->start(span);
}

void SeatedWindow::stopCountdown()
{
    countdown->stop();
    // Zeroed so that a later language change does not bring the warning back.
    secondsLeft = 0;
    ui.leaveWarning->clear();
}

void SeatedWindow::onTableInfo(const TableInfo& ti)
{
    table = ti;
    const ValueColumnType& value = ti.value;
    ui.tableName->setText(tableNameText());
    ui.rules->setText(ti.rulesAndGameTypeText());
    ui.buyIn->setText(value.buyInDetailText());
    ui.maxWin->setText(prizeAmountText(value.maxWin()));
    ui.speed->setText(speedText(ti.speed));
    ui.capacity->setText(QStringLiteral("%L1").arg(ti.capacity.capacity()));

    const bool placeBonus = value.hasPlaceBonus();
    ui.placeBonusLabel->setVisible(placeBonus);
    ui.placeBonus->setVisible(placeBonus);
    ui.placeBonus->setText(placeBonus ? value.placeBonusTexts().join(QLatin1Char('\n')) : QString());

    const bool feeding = value.hasFeedingPenalty();
    ui.feedingPenaltyLabel->setVisible(feeding);
    ui.feedingPenalty->setVisible(feeding);
    ui.feedingPenaltyInfo->setVisible(feeding);
    ui.feedingPenalty->setText(feeding ? value.feedingPenaltyText() : QString());
}

void SeatedWindow::onLeaveButtonClicked()
{
    // Stopped before the signal, so the listener handles the answer with no count-down still
    // running.
    countdown->stop();
    emit leaveButtonClicked();
}

void SeatedWindow::onPlayButtonClicked()
{
    countdown->stop();
    emit playButtonClicked();
}

void SeatedWindow::onTimerUpdate(int left_ms)
{
    // Rounds to the nearest second: 1499 ms reads 1, while 499 ms reads 0 and hides the overlay.
    // The sum is 64-bit, so adding 500 cannot overflow an int.
    const int seconds = static_cast<int>((qint64(left_ms) + 500) / 1000);
    if (seconds <= 0) {
        hide();
        return;
    }
    secondsLeft = seconds;
    showLeaveWarning();
}

void SeatedWindow::showLeaveWarning()
{
    if (secondsLeft > 0)
        ui.leaveWarning->setText(
            tr("You will automatically be unseated from this table in %Ln second(s)", "", secondsLeft));
}

void SeatedWindow::onTableNamesUpdated()
{
    ui.tableName->setText(tableNameText());
}

QString SeatedWindow::tableNameText() const
{
    return names ? names->tableName(table) : table.name;
}

void SeatedWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This puts the form's own texts back, so the table's values and the warning must be
        // written again after it.
        ui.retranslateUi(content);
        onTableInfo(table);
        showLeaveWarning();
    }
    MahjongDialog::changeEvent(event);
}
