#pragma once
// One occupied seat in the table window's side bar: the player's name, avatar, seat wind, score or
// wins, his count-down while he has to act, and one image that is either his ready mark or the
// claim he just made. The side bar sets every value; highlighted, it marks the player to act.

#include "app/bugfix_widget.h"
#include "game_values/game_type.h"
#include "game_values/time_span.h"

#include "ui_player_widget.h"

#include <QPixmap>

class PlayerWidget : public BugfixWidget
{
    Q_OBJECT
    Q_PROPERTY(bool highlight READ highlight WRITE setHighlight STORED true DESIGNABLE true)

public:
    explicit PlayerWidget(QWidget* parent = nullptr);
    ~PlayerWidget() override;

    void setName(const QString& name);
    // What the name label shows, elided when the label is too narrow.
    QString name() const;
    // The whole name as set.
    QString fullName() const { return nameText; }
    void setAvatar(const QPixmap& avatar);
    void setTimer(const TimeSpan& span);
    void clearTimer();
    void setWind(int wind);
    void showWind(bool show);
    bool highlight() const { return highlighted; }
    void setHighlight(bool on);
    void setReady(bool ready);
    void setScore(int score);
    void setWins(int wins);
    void addWins(int wins);
    void resetScore();
    void resetWins();
    void setGameType(GameType::enum_t type);
    void showScores(bool show);
    // Shows the claim's picture; throws std::runtime_error for a meld that has none.
    void showClaim(int meld, int ruleset, int winImage);
    void hideClaim();
    void refresh();

    int wind() const { return windValue; }
    const Ui::PlayerWidget& form() const { return ui; }

    // The claim picture of `meld` (the text image's name); throws for a meld that has none.
    static QString claimImageName(int meld, int ruleset, int winImage);
    // The text image as the image label shows it: shrunk to fit the label, never enlarged.
    static QPixmap labelPicture(const QString& name, const QSize& room);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateScoresAndWins();
    void showClaimImage();

    Ui::PlayerWidget ui;
    QString nameText;
    int windValue = 0;
    int score = 0;
    int wins = 0;
    GameType::enum_t gameType = static_cast<GameType::enum_t>(-1);
    bool highlighted = true;
    int claimMeld = 0;
    int claimRuleset = 0;
    int claimWinImage = 0;
    // The image label holds the ready mark rather than a claim.
    bool showingReady = false;
};
