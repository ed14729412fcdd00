#pragma once
// A game table without a game window: every item a table layout places, on a GameGraphicsScene
// shown by a view with the count-down over it, and the host interface the layouts reach them
// through. Tests, tools/tabledemo and the paint benchmark build their tables with it. The tile
// painters must hold their scale-1 pictures before it is built.

#include "game_values/table_info.h"
#include "game_values/wall_state.h"
#include "graphics/game_graphics_scene.h"
#include "graphics/game_table_host.h"
#include "graphics/game_table_layout.h"

#include <QGraphicsView>

#include <array>
#include <memory>
#include <optional>

class PlayerActionView;
class TimerView;

namespace mahjong::test {

class TableSceneFixture : public GameTableHost
{
public:
    enum class Layout { Regular, Compact };

    explicit TableSceneFixture(Layout layout = Layout::Regular);
    ~TableSceneFixture() override;

    // Replaces the layout, which replaces the wall.
    void setLayout(Layout layout);
    GameTableLayout& layout() { return *layout_; }

    // From now on the fixture follows a table with this record and wall, as a window with a
    // game model does; the wall shows at once.
    void setTable(const TableInfo& info, const WallState& wall, int bottomWind);
    // Scene size as the window sets it: the tile scale from the layout's minimum size (rounded
    // down to 1/32 like the tile graphics service), the game painter's pictures at that scale,
    // then the layout.
    void resize(const QSizeF& size);
    void resize(const QRectF& sceneRect);
    // A table in the middle of a hand: walls partly drawn, four hands, discards with a riichi
    // discard, melds, riichi sticks, winds and a claim image.
    void dealMidHand();

    GameGraphicsScene& scene() { return scene_; }
    QGraphicsView& view() { return *view_; }
    TimerView& timer() { return *timer_; }
    PlayerActionView& playerAction(int seat) { return *actions_.at(static_cast<std::size_t>(seat)); }

    QGraphicsScene* gameScene() override;
    QRectF sceneRect() const override;
    CityView* cityView() override;
    void setCityView(std::unique_ptr<CityView> view) override;
    bool hasGameModel() const override;
    TableInfo tableInfo() const override;
    void updateWallView(int liveTiles) override;
    HandView* handView() override;
    HiddenHandView* hiddenHandView(int seat) override;
    DiscardView* discardView(int seat) override;
    DeclaredView* declaredView(int seat) override;
    WindView* windView(int seat) override;
    RiichiStickView* riichiStickView(int seat) override;
    ClaimImageItem* playerActionView(int seat) override;
    PrevalentWindView* prevalentWindView() override;
    QPointF windMarkerPos(int seat) const override;
    void storeWindMarkerPos(int seat, const QPointF& pos) override;
    void moveTimerView(const QPointF& scenePos) override;
    QSize timerViewSize() const override;

private:
    static std::size_t at(int seat);

    GameGraphicsScene scene_;
    std::unique_ptr<QGraphicsView> view_;
    TimerView* timer_;
    std::unique_ptr<CityView> city_;
    std::unique_ptr<GameTableLayout> layout_;
    HandView* hand_;
    std::array<HiddenHandView*, 4> hidden_{};
    std::array<DiscardView*, 4> discards_{};
    std::array<DeclaredView*, 4> declared_{};
    std::array<WindView*, 4> winds_{};
    std::array<RiichiStickView*, 4> sticks_{};
    std::array<PlayerActionView*, 4> actions_{};
    PrevalentWindView* prevalent_;
    std::array<QPointF, 4> windPositions_{};
    std::optional<TableInfo> table_;
    WallState wall_;
    int bottomWind_ = 0;
};

} // namespace mahjong::test
