/*
 * Shows one seat's values by writing them straight to the form and keeping those that must be
 * drawn again later. Score, wins and game type meet in updateScoresAndWins, which picks the number
 * and noun to show. The claim label is shared by the ready mark and the claim picture, and
 * showingReady tells refresh which of them to load again. A language change retranslates the form
 * and then calls refresh.
 */
#include "game_window/player_widget.h"

#include "game_values/meld.h"
#include "game_values/ruleset.h"
#include "game_values/wind.h"
#include "game_window/player_action_view.h"

#include <QDebug>
#include <QEvent>

#include <stdexcept>
#include <string>

namespace {

constexpr int windCellWidth = 26;
constexpr int windCellHeight = 21;

} // namespace

PlayerWidget::PlayerWidget(QWidget* parent) : BugfixWidget(parent)
{
    ui.setupUi(this);
    ui.windLabel->setBackgroundRole(QPalette::NoRole);
    setScore(0);
    setWins(0);
    ui.claimLabel->hide();
    // highlighted starts as true, so this call gets past the early return in setHighlight: it
    // hides the highlight label and loads the picture for wind 0.
    setHighlight(false);
    ui.windLabel->hide();
    ui.windText->hide();
    ui.scoresAndWins->hide();
    ui.scoresAndWinsLabel->hide();
    ui.highlightLabel->setPixmap(QPixmap(QStringLiteral("resources:/sb-hilight.png")));
    ui.timer->lower();
}

PlayerWidget::~PlayerWidget() = default;

void PlayerWidget::setName(const QString& name)
{
    nameText = name;
    ui.nameLabel->setText(name);
}

QString PlayerWidget::name() const
{
    return ui.nameLabel->text();
}

void PlayerWidget::setAvatar(const QPixmap& avatar)
{
    ui.avatarLabel->setPixmap(avatar);
}

void PlayerWidget::setTimer(const TimeSpan& span)
{
    ui.timer->setTimeSpan(span);
}

void PlayerWidget::clearTimer()
{
    ui.timer->setTimeSpan(TimeSpan());
}

void PlayerWidget::setWind(int wind)
{
    const QPixmap strip(highlighted ? QStringLiteral("resources:/sb-winds-hilight.png")
                                    : QStringLiteral("resources:/sb-winds.png"));
    // The strip holds the winds side by side in cells of 26 by 21 pixels: wind 2 is cut out at x =
    // 52.
    ui.windLabel->setPixmap(strip.copy(windCellWidth * wind, 0, windCellWidth, windCellHeight));
    ui.windText->setText(wind_text(static_cast<::wind>(wind)));
    windValue = wind;
}

void PlayerWidget::showWind(bool show)
{
    ui.windLabel->setVisible(show);
    ui.windText->setVisible(show);
}

void PlayerWidget::setHighlight(bool on)
{
    if (on == highlighted)
        return;
    highlighted = on;
    ui.highlightLabel->setVisible(on);
    ui.highlightLabel->setGeometry(0, 0, width(), height());
    // The highlighted winds are in a separate strip, so the wind is cut again; setWind reads
    // highlighted, which must already have its new value.
    setWind(windValue);
    // A new style sheet makes the rules that test the highlight property apply again.
    setStyleSheet(on ? QStringLiteral("/* */") : QString());
    // The constructor put the timer at the bottom of the stack. The highlight goes just below it,
    // behind the timer and the widgets above it.
    if (on)
        ui.highlightLabel->stackUnder(ui.timer);
}

void PlayerWidget::setReady(bool ready)
{
    if (ready) {
        ui.claimLabel->setPixmap(labelPicture(QStringLiteral("textimages:ready.png"), ui.claimLabel->size()));
        ui.claimLabel->show();
    } else {
        ui.claimLabel->hide();
    }
    showingReady = ready;
}

void PlayerWidget::setScore(int value)
{
    score = value;
    updateScoresAndWins();
}

void PlayerWidget::setWins(int value)
{
    wins = value;
    updateScoresAndWins();
}

void PlayerWidget::addWins(int value)
{
    wins += value;
    updateScoresAndWins();
}

void PlayerWidget::resetScore()
{
    score = 0;
    updateScoresAndWins();
}

void PlayerWidget::resetWins()
{
    wins = 0;
    updateScoresAndWins();
}

void PlayerWidget::setGameType(GameType::enum_t type)
{
    gameType = type;
    updateScoresAndWins();
}

void PlayerWidget::showScores(bool show)
{
    ui.scoresAndWins->setVisible(show);
    ui.scoresAndWinsLabel->setVisible(show);
}

QString PlayerWidget::claimImageName(int meld, int ruleset, int winImage)
{
    switch (meld) {
    case CHOW:
    case PONG:
    case KONG:
    case RIICHI:
        return PlayerActionView::imageName(meld, winImage, ruleset);
    case MAHJONG:
        if (winImage == 2 || winImage == 3)
            return PlayerActionView::imageName(meld, winImage, ruleset);
        return QStringLiteral("textimages:claim-mahjong.png");
    default:
        throw std::runtime_error("invalid claim meld " + std::to_string(meld));
    }
}

// Keeps the three values so that refresh can find the same picture again after a language change.
// showingReady goes false because the claim replaces the ready mark on the shared label.
void PlayerWidget::showClaim(int meld, int ruleset, int winImage)
{
    claimMeld = meld;
    claimRuleset = ruleset;
    claimWinImage = winImage;
    showingReady = false;
    showClaimImage();
    ui.claimLabel->show();
}

void PlayerWidget::hideClaim()
{
    ui.claimLabel->hide();
}

void PlayerWidget::showClaimImage()
{
    ui.claimLabel->setPixmap(labelPicture(claimImageName(claimMeld, claimRuleset, claimWinImage), ui.claimLabel->size()));
}

QPixmap PlayerWidget::labelPicture(const QString& name, const QSize& room)
{
    const QPixmap picture(name);
    // A picture that fits is returned as it is. Otherwise the proportions are kept: 120 by 30 in a
    // label of 60 by 30 becomes 60 by 15.
    if (picture.width() <= room.width() && picture.height() <= room.height())
        return picture;
    return picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void PlayerWidget::refresh()
{
    updateScoresAndWins();
    setWind(windValue);
    // isHidden tests the label's own state, so the picture is reloaded even while a parent widget
    // is hidden, when isVisible would be false.
    if (!ui.claimLabel->isHidden()) {
        // The label holds the ready mark or the stored claim: show the same again in the new language.
        if (showingReady)
            setReady(true);
        else
            showClaimImage();
    }
}

void PlayerWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        try {
            refresh();
        } catch (const std::exception& e) {
            // Never out of an event handler; the picture stays as it was.
            qWarning() << "player widget refresh:" << e.what();
        }
    }
    BugfixWidget::changeEvent(event);
}

void PlayerWidget::updateScoresAndWins()
{
    // The cast lets the switch test -1, the field's value until setGameType is called; it clears
    // both labels without the warning that an unknown type gets.
    switch (static_cast<int>(gameType)) {
    case GameType::SingleHand:
        ui.scoresAndWins->setText(QStringLiteral("%L2").arg(wins));
        //: don't include %n in translation, only used to get correct noun form
        ui.scoresAndWinsLabel->setText(tr("%nwins", nullptr, wins));
        break;
    case GameType::Tournament:
    case GameType::FullGame:
        // The noun form follows the size of the score: for -5, tr receives 5 while the number
        // label still shows -5.
        ui.scoresAndWins->setText(QStringLiteral("%L2").arg(score));
        //: don't include %n in translation, only used to get correct noun form
        ui.scoresAndWinsLabel->setText(tr("%npts", nullptr, score < 0 ? -score : score));
        break;
    case -1:
        ui.scoresAndWins->clear();
        ui.scoresAndWinsLabel->clear();
        break;
    default:
        ui.scoresAndWins->clear();
        ui.scoresAndWinsLabel->clear();
        qWarning().noquote() << QStringLiteral("Unrecognized game_type: %1").arg(static_cast<int>(gameType));
        break;
    }
}
