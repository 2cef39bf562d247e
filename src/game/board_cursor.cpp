#include "game/board_cursor.h"

#include <algorithm>
#include <vector>

#include "model/board_size.h"
#include "model/mahjong.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/game_image.h"
#include "resources/image_bank.h"

namespace {

// A tile's face on the screen, relative to its picture's position.
constexpr int kFaceW = 32;
constexpr int kFaceH = 48;
// The cursor picture reaches this far beyond the tile picture on each side,
// room for its glow.
constexpr int kCursorMargin = 6;
// The least distance a tile must lie in the direction of an arrow: half a row.
constexpr int kMinStep = 12;

struct Spot {
    int x, y, d;
    int cx, cy;  // the face's centre on the screen
};

int CentreX(int x, int d) { return TMahjong::GetScreenX(x, d) + kFaceW / 2; }
int CentreY(int y, int d) { return TMahjong::GetScreenY(y, d) + kFaceH / 2; }

// Every tile the cursor may rest on, in column order, topmost first.
std::vector<Spot> ReachableTiles(const TMahjong& board)
{
    std::vector<Spot> spots;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = BoardDepth - 1; d >= 0; --d) {
                int px = 0, py = 0;
                if (board.board[x][y][d].tile > -1 && TBoardCursor::Reachable(board, x, y, d, px, py))
                    spots.push_back({x, y, d, CentreX(x, d), CentreY(y, d)});
            }
    return spots;
}


}  // namespace

void TBoardCursor::Reset()
{
    shown_ = false;
    x = y = d = -1;
    pickX = pickY = -1;
}

bool TBoardCursor::Reachable(const TMahjong& board, int tx, int ty, int td, int& px, int& py)
{
    const int sx = TMahjong::GetScreenX(tx, td);
    const int sy = TMahjong::GetScreenY(ty, td);
    // The middle of the face first, then the middles of its four quarters:
    // a tile half under another still shows one side.
    const int points[5][2] = {{16, 24}, {8, 12}, {24, 12}, {8, 36}, {24, 36}};
    for (const auto& point : points) {
        int fx = -1, fy = -1, fd = -1;
        board.FindTileAt(sx + point[0], sy + point[1], fx, fy, fd);
        if (fx == tx && fy == ty && fd == td) {
            px = sx + point[0];
            py = sy + point[1];
            return true;
        }
    }
    return false;
}

bool TBoardCursor::OnReachableTile(const TMahjong& board) const
{
    int px = 0, py = 0;
    return x >= 0 && board.board[x][y][d].tile > -1 && Reachable(board, x, y, d, px, py);
}

bool TBoardCursor::Place(const TMahjong& board, int tx, int ty, int td)
{
    int px = 0, py = 0;
    if (tx < 0 || ty < 0 || td < 0 || board.board[tx][ty][td].tile < 0 || !Reachable(board, tx, ty, td, px, py))
        return false;
    x = tx;
    y = ty;
    d = td;
    pickX = px;
    pickY = py;
    return true;
}

bool TBoardCursor::ShowAt(const TMahjong& board, int sx, int sy, int sd)
{
    if (!Place(board, sx, sy, sd)) {
        x = -1;
        CycleFree(board, false);
        if (x < 0) Keep(board);
    }
    shown_ = x >= 0;
    return shown_;
}

void TBoardCursor::Move(const TMahjong& board, KeyDirection direction)
{
    if (x < 0) return;
    std::vector<Spot> spots = ReachableTiles(board);
    // Of tiles equally near, the higher layer comes first.
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.d > b.d; });
    std::vector<ScreenPoint> points;
    for (const Spot& spot : spots) points.push_back({spot.cx, spot.cy});
    // A tile a layer or two up sits a few pixels up and right of its
    // neighbours below; that alone is no step in any direction.
    const int nearest = NearestInDirection({CentreX(x, d), CentreY(y, d)}, points, direction, kMinStep);
    if (nearest >= 0) Place(board, spots[nearest].x, spots[nearest].y, spots[nearest].d);
}

void TBoardCursor::CycleFree(const TMahjong& board, bool backwards)
{
    std::vector<Spot> free;
    for (const Spot& spot : ReachableTiles(board))
        if (board.CanTileBeMoved(spot.x, spot.y, spot.d, 0) == 1) free.push_back(spot);
    if (free.empty()) return;
    const int n = static_cast<int>(free.size());
    // The cursor's place in the column order, free or not.
    auto after = [this](const Spot& s) {
        if (s.x != x) return s.x > x;
        if (s.y != y) return s.y > y;
        return s.d < d;
    };
    int next = 0;
    if (x < 0) {
        next = backwards ? n - 1 : 0;
    } else if (!backwards) {
        next = 0;
        while (next < n && !after(free[next])) ++next;
        if (next == n) next = 0;
    } else {
        next = n - 1;
        while (next >= 0 && (after(free[next]) || (free[next].x == x && free[next].y == y && free[next].d == d)))
            --next;
        if (next < 0) next = n - 1;
    }
    Place(board, free[next].x, free[next].y, free[next].d);
}

void TBoardCursor::Keep(const TMahjong& board)
{
    if (x >= 0 && Place(board, x, y, d)) return;
    const std::vector<Spot> spots = ReachableTiles(board);
    if (spots.empty()) {
        Reset();
        return;
    }
    if (x < 0) {
        Place(board, spots.front().x, spots.front().y, spots.front().d);
        return;
    }
    const int fromX = CentreX(x, d), fromY = CentreY(y, d);
    const Spot* best = nullptr;
    long bestScore = 0;
    for (const Spot& spot : spots) {
        const long dx = spot.cx - fromX, dy = spot.cy - fromY;
        const long score = dx * dx + dy * dy;
        // Of tiles equally near, the higher layer wins.
        if (best == nullptr || score < bestScore || (score == bestScore && spot.d > best->d)) {
            best = &spot;
            bestScore = score;
        }
    }
    Place(board, best->x, best->y, best->d);
}

void TBoardCursor::Draw(float pulse) const
{
    if (shown_ && x >= 0) DrawFrame(TMahjong::GetScreenX(x, d), TMahjong::GetScreenY(y, d), pulse);
}

void TBoardCursor::DrawFrame(int tileX, int tileY, float pulse)
{
    if (ImageBank1 == nullptr) return;
    const auto record = ImageBank1->Find("cursor");
    if (record == nullptr || record->image == nullptr) return;
    platform::Graphics& g = *platform::Get().graphics;
    const float px = static_cast<float>(tileX - kCursorMargin);
    const float py = static_cast<float>(tileY - kCursorMargin);
    g.SetBlend(platform::BlendMode::Alpha);
    g.SetAlpha(0.8f + 0.2f * pulse);
    g.DrawImage(*record->image, px, py, 0);
    // The glow breathes, so the cursor is found at a glance on a busy board.
    g.SetBlend(platform::BlendMode::Additive);
    g.SetAlpha(0.45f * pulse);
    g.DrawImage(*record->image, px, py, 0);
    g.SetBlend(platform::BlendMode::Alpha);
    g.SetAlpha(1.0f);
}
