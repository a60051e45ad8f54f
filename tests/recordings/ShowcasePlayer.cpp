// Plays a game by itself and records it, for the pictures of a game in play: at the fastest speed
// from the start, so that a replay is quick to show any moment of it, it steers the snake
// by the shortest way to a candle, or else to where there is most room, until the snake is as long
// as asked; then it goes straight on into whatever is ahead, ending the game. The recording goes
// to the file given.
// Usage: showcase_player FILE SEED LENGTH

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "scores/ScoreKeeper.h"
#include "session/PlaySession.h"
#include "tests/support/ScreenlessFrontEnd.h"

namespace {

using namespace glimmertail;

struct Way {
    Heading heading;
    Command command;
};
constexpr std::array<Way, 4> Ways = {{{Heading::Left, Command::SteerLeft},
                                      {Heading::Up, Command::SteerUp},
                                      {Heading::Right, Command::SteerRight},
                                      {Heading::Down, Command::SteerDown}}};

bool Free(const Grid& board, Square square) {
    return InsideField(square) && board.At(square) <= 0;
}

// Cells reachable from start over free cells, up to a bound.
int Room(const Grid& board, Square start) {
    std::array<bool, FieldCells> seen{};
    std::deque<Square> queue{start};
    int count = 0;
    seen[static_cast<std::size_t>((start.column - 1) * FieldRows + start.row - 1)] = true;
    while (!queue.empty() && count < FieldCells) {
        const Square at = queue.front();
        queue.pop_front();
        ++count;
        for (const Way& way : Ways) {
            const Square next = Neighbour(at, way.heading);
            if (!Free(board, next)) {
                continue;
            }
            auto& mark =
                seen[static_cast<std::size_t>((next.column - 1) * FieldRows + next.row - 1)];
            if (!mark) {
                mark = true;
                queue.push_back(next);
            }
        }
    }
    return count;
}

// The first step of the shortest way to a candle that leaves room to live, if any.
std::optional<Way> TowardsCandle(const Grid& board, Square head, int length) {
    std::array<int, FieldCells> first{};
    first.fill(-1);
    std::deque<Square> queue;
    for (int i = 0; i < 4; ++i) {
        const Square next = Neighbour(head, Ways[static_cast<std::size_t>(i)].heading);
        if (Free(board, next) && Room(board, next) > length + 4) {
            first[static_cast<std::size_t>((next.column - 1) * FieldRows + next.row - 1)] = i;
            queue.push_back(next);
        }
    }
    while (!queue.empty()) {
        const Square at = queue.front();
        queue.pop_front();
        const int way = first[static_cast<std::size_t>((at.column - 1) * FieldRows + at.row - 1)];
        if (board.At(at) == CellCandle) {
            return Ways[static_cast<std::size_t>(way)];
        }
        for (const Way& step : Ways) {
            const Square next = Neighbour(at, step.heading);
            auto index = static_cast<std::size_t>((next.column - 1) * FieldRows + next.row - 1);
            if (Free(board, next) && first[index] < 0) {
                first[index] = way;
                queue.push_back(next);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE SEED LENGTH\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + ".scores";
    ScoreKeeper scores(folder);
    scores.SetPlayerName("Showcase");
    // Nothing to draw on; a fault ends the recording, which would otherwise stop short.
    testing::ScreenlessFrontEnd screen;
    screen.onError = [&screen] {
        std::fprintf(stderr, "%s\n", screen.errors.back().c_str());
        std::exit(1);
    };
    PlaySession session(screen, std::move(scores),
                        static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    session.RecordTo(argv[1]);
    session.Start();
    for (int i = 0; i < 40; ++i) {
        session.Do(Command::Faster);
    }
    const int wanted = std::atoi(argv[3]);
    while (screen.clockPeriod) {
        const SnakeGame& game = session.Game();
        const Square head = game.Segment(1);
        std::optional<Way> way;
        if (game.SnakeLength() < wanted) {
            way = TowardsCandle(game.Board(), head, game.SnakeLength());
            if (!way) {
                int best = -1;
                for (const Way& option : Ways) {
                    const Square next = Neighbour(head, option.heading);
                    const int room = Free(game.Board(), next) ? Room(game.Board(), next) : -1;
                    if (room > best) {
                        best = room;
                        way = option;
                    }
                }
            }
        }
        if (way && way->heading != game.Direction()) {
            session.Do(way->command);
        }
        session.Tick();
    }
    std::remove(folder.c_str());
    std::remove((folder + ".lock").c_str());
    std::printf("length %d\n", session.Game().SnakeLength());
    return 0;
}
