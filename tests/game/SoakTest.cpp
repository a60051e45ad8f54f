// A million ticks of random play: steering, speed keys, pauses, new games and fresh runs of the
// program, with every tick checked against the rules. GLIMMERTAIL_SOAK_TICKS and
// GLIMMERTAIL_SOAK_SEED change how long it plays and which game it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/SnakeGame.h"
#include "scores/ScoreKeeper.h"
#include "session/PlaySession.h"
#include "tests/support/ScreenlessFrontEnd.h"
#include "tests/support/SnakeInvariants.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

using testing::ScreenlessFrontEnd;
using testing::SnakeCovers;
using testing::SnakeIsWhole;

constexpr std::uint64_t DefaultTicks = 1'000'000;
constexpr std::uint64_t DefaultSeed = 20240917;

constexpr std::array<Heading, 4> Headings = {Heading::Left, Heading::Up, Heading::Right,
                                             Heading::Down};

// The rules the soak holds the game to, worked out here rather than taken from the game.
constexpr std::uint32_t StartInterval = 400;
constexpr std::uint32_t FastestInterval = 25;
constexpr std::uint32_t SpeedUpPerCandle = 25;
constexpr std::uint32_t SpeedKeyStep = 10;
constexpr std::uint32_t SlowestInterval = 0xFFFFFFFFu;

// After a safe step: 25 ms faster for a candle, the 32-bit clock wrapping as it does, and never
// below 25 ms when read as a signed number.
std::uint32_t DueInterval(std::uint32_t interval, bool ate) {
    const std::uint32_t next = ate ? interval - SpeedUpPerCandle : interval;
    return static_cast<std::int32_t>(next) < static_cast<std::int32_t>(FastestInterval)
               ? FastestInterval
               : next;
}

Command SteerCommand(Heading heading) {
    switch (heading) {
        case Heading::Left:
            return Command::SteerLeft;
        case Heading::Up:
            return Command::SteerUp;
        case Heading::Right:
            return Command::SteerRight;
        case Heading::Down:
            return Command::SteerDown;
    }
    return Command::SteerUp;
}

// A folder in memory where there is one: the soak saves the table at thousands of game overs.
std::filesystem::path QuickFolder() {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code error;
    return std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
}

std::optional<std::uint64_t> FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    const std::string_view view(text);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc{} || end != view.data() + view.size()) {
        return std::nullopt;
    }
    return value;
}

// What the soak went through, so that a run that quietly stopped exercising the game shows.
struct Coverage {
    std::uint64_t gameOvers = 0;
    std::uint64_t candlesEaten = 0;
    std::uint64_t pauses = 0;
    std::uint64_t newGames = 0;
    std::uint64_t restarts = 0;
    std::uint64_t stepsRaisedToTheFloor = 0;
    std::uint64_t slowestReached = 0;
    int longestSnake = 0;
};

// Plays the game as its main window would, a random player at the keys, and checks each tick.
class Soak {
  public:
    explicit Soak(std::uint64_t seed)
        : player_(static_cast<std::uint32_t>(seed)), scoreFolder_(QuickFolder()) {
        best_.assign(ShownSlots, 0);
        StartProgram();
    }

    // Plays `ticks` ticks; stops at the first broken rule and says what broke where.
    ::testing::AssertionResult Play(std::uint64_t ticks) {
        std::uint64_t played = 0;
        while (played < ticks) {
            BetweenTicks();
            if (newGameWentAstray_) {
                return ::testing::AssertionFailure()
                       << "tick " << played << ": a new game did not start at [17, 12] at "
                       << StartInterval << " ms";
            }
            if (speedKeyWentAstray_) {
                return ::testing::AssertionFailure()
                       << "tick " << played << ": a speed key missed its 10 ms";
            }
            if (!run_->frontEnd.clockPeriod) {
                continue;  // paused or over: the clock delivers nothing
            }
            if (run_->session.Clock().Interval() == 0) {
                return ::testing::AssertionFailure()
                       << "tick " << played << ": a running clock at 0 ms would never tick";
            }
            ::testing::AssertionResult tick = CheckedTick();
            if (!tick) {
                return ::testing::AssertionFailure() << "tick " << played << ": " << tick.message();
            }
            ++played;
        }
        return ::testing::AssertionSuccess();
    }

    const Coverage& Covered() const { return coverage_; }

  private:
    // One run of the program: its own clock and dice; the table carries over in the score file.
    struct Program {
        Program(const std::string& scoreFile, std::uint32_t diceSeed)
            : session(frontEnd, NamedKeeper(scoreFile), diceSeed) {}
        static ScoreKeeper NamedKeeper(const std::string& scoreFile) {
            ScoreKeeper scores(scoreFile);
            scores.SetPlayerName("Soak");
            return scores;
        }
        ScreenlessFrontEnd frontEnd;
        PlaySession session;
    };

    bool OneIn(std::uint32_t n) {
        return std::uniform_int_distribution<std::uint32_t>(1, n)(player_) == 1;
    }
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(player_); }

    void StartProgram() {
        const auto diceSeed = static_cast<std::uint32_t>(player_());
        run_.reset();  // the last run has ended before the next one reads the file
        run_ = std::make_unique<Program>(scoreFolder_ / "tapervine.ini", diceSeed);
        run_->frontEnd.onTop10 = [this] { OnTop10(); };
        run_->session.Start();
        target_.reset();
        ++coverage_.restarts;
    }

    void OnTop10() {
        ++top10Shown_;
        clockRanAtGameOver_ = clockRanAtGameOver_ || run_->session.Clock().Enabled() ||
                              run_->frontEnd.clockPeriod.has_value();
    }

    // The keys and commands a player gives between two ticks.
    void BetweenTicks() {
        if (!run_->session.Clock().Enabled()) {
            // Paused, or the game is over: fiddle with the keys, then resume or start afresh.
            switch (Roll(10)) {
                case 0:
                    Steer(Headings[static_cast<std::size_t>(Roll(4))]);
                    break;
                case 1:
                    PressSpeedKeys();
                    break;
                case 2:
                case 3:
                    TogglePause();
                    break;
                case 4:
                    NewGameCommand();
                    break;
                default:
                    break;
            }
            return;
        }
        if (OneIn(200'000)) {
            StartProgram();
        }
        if (OneIn(20'000)) {
            NewGameCommand();
        }
        if (OneIn(50)) {
            PressSpeedKeys();
        }
        if (OneIn(400)) {
            Steer(Headings[static_cast<std::size_t>(Roll(4))]);
        } else {
            Steer(AutopilotHeading());
        }
        if (OneIn(2'000)) {
            TogglePause();
        }
    }

    void Steer(Heading heading) { run_->session.Do(SteerCommand(heading)); }

    void TogglePause() {
        run_->session.Do(Command::TogglePause);
        ++coverage_.pauses;
    }

    void NewGameCommand() {
        run_->session.Do(Command::NewGame);
        target_.reset();
        ++coverage_.newGames;
        const SnakeGame& game = run_->session.Game();
        if (game.SnakeLength() != 1 || game.Segment(1) != Square{17, 12} ||
            run_->frontEnd.clockPeriod != StartInterval) {
            newGameWentAstray_ = true;
        }
    }

    // Mostly single presses; now and then a key held for ages, which leaves the clock near one
    // end of its range before the presses go on from there.
    void PressSpeedKeys() {
        GameClock& clock = run_->session.Clock();
        if (OneIn(200)) {
            const auto offset = static_cast<std::uint32_t>(Roll(40));
            clock.SetInterval(OneIn(2) ? offset : SlowestInterval - offset);
        }
        const int presses = 1 + Roll(5);
        const bool faster = OneIn(2);
        for (int i = 0; i < presses; ++i) {
            const std::uint32_t before = clock.Interval();
            run_->session.Do(faster ? Command::Faster : Command::Slower);
            // 10 ms a press, but never down to 0 and never past the clock's largest interval.
            const std::uint32_t due =
                faster ? (before > SpeedKeyStep ? before - SpeedKeyStep : before)
                       : (before > SlowestInterval - SpeedKeyStep ? SlowestInterval
                                                                  : before + SpeedKeyStep);
            if (clock.Interval() != due) {
                speedKeyWentAstray_ = true;
            }
        }
        if (clock.Interval() == SlowestInterval) {
            ++coverage_.slowestReached;
        }
    }

    // A safe heading towards a lit candle where there is one, shunning dead ends; a trapped
    // snake keeps its heading.
    Heading AutopilotHeading() {
        const SnakeGame& game = run_->session.Game();
        const Square head = game.Segment(1);
        if (!target_ || game.Board().At(*target_) != CellCandle) {
            ChooseTarget();
        }
        Heading chosen = game.Direction();
        int bestScore = -1;
        for (Heading heading : Headings) {
            const Square next = Neighbour(head, heading);
            if (!IsFree(next)) {
                continue;
            }
            int exits = 0;
            for (Heading onward : Headings) {
                exits += IsFree(Neighbour(next, onward)) ? 1 : 0;
            }
            const bool closer = target_ && Distance(next, *target_) < Distance(head, *target_);
            // Ties go by a die roll in the lowest bits.
            const int score = ((exits > 0 ? 8 : 0) + (closer ? 4 : 0) + (exits > 1 ? 2 : 0) +
                               (heading == game.Direction() ? 1 : 0)) *
                                  4 +
                              Roll(4);
            if (score > bestScore) {
                bestScore = score;
                chosen = heading;
            }
        }
        return chosen;
    }

    bool IsFree(Square square) const {
        return InsideField(square) && !IsObstacle(run_->session.Game().Board().At(square));
    }

    void ChooseTarget() {
        target_.reset();
        std::vector<Square>& lit = scratchSquares_;
        lit.clear();
        for (int column = 1; column <= FieldColumns; ++column) {
            for (int row = 1; row <= FieldRows; ++row) {
                if (run_->session.Game().Board().At(column, row) == CellCandle) {
                    lit.push_back({column, row});
                }
            }
        }
        if (!lit.empty()) {
            target_ = lit[static_cast<std::size_t>(Roll(static_cast<int>(lit.size())))];
        }
    }

    static int Distance(Square a, Square b) {
        return std::abs(a.column - b.column) + std::abs(a.row - b.row);
    }

    // The timer's tick: MoveSnake, then ComposeBoard, each checked against what the rules say.
    ::testing::AssertionResult CheckedTick() {
        const SnakeGame& game = run_->session.Game();
        const GameClock& clock = run_->session.Clock();

        const std::uint32_t interval = clock.Interval();
        const int length = game.SnakeLength();
        before_.assign(1, Square{});
        for (int k = 1; k <= length; ++k) {
            before_.push_back(game.Segment(k));
        }
        const Square head = game.Segment(1);
        const Square target = Neighbour(head, game.Direction());
        const bool fatal = !InsideField(target) || SnakeCovers(game, target);
        const bool eats = !fatal && game.Candles().At(target) == CellCandle;

        const int shownBefore = top10Shown_;
        run_->session.Tick();
        const int calls = top10Shown_ - shownBefore;

        if (calls != (fatal ? 1 : 0)) {
            return ::testing::AssertionFailure()
                   << "the Top 10 showed " << calls << " times for a " << (fatal ? "fatal" : "safe")
                   << " move from [" << head.column << ", " << head.row << "] heading "
                   << HeadCell(game.Direction());
        }
        const int expectedLength = length + (eats ? 1 : 0);
        if (game.SnakeLength() != expectedLength) {
            return ::testing::AssertionFailure()
                   << "length " << game.SnakeLength() << " where " << expectedLength << " was due";
        }
        if (fatal) {
            if (clockRanAtGameOver_ || clock.Enabled()) {
                return ::testing::AssertionFailure() << "the clock ran on at game over";
            }
            if (clock.Interval() != interval) {
                return ::testing::AssertionFailure() << "a fatal move changed the interval";
            }
            ++coverage_.gameOvers;
            std::vector<std::int32_t> best = best_;
            best.push_back(length);
            std::sort(best.begin(), best.end(), std::greater<>());
            best.resize(ShownSlots);
            best_ = best;
            for (int slot = 1; slot <= ShownSlots; ++slot) {
                if (run_->session.Table().topScores[slot] !=
                    best_[static_cast<std::size_t>(slot - 1)]) {
                    return ::testing::AssertionFailure()
                           << "slot " << slot << " of the table holds "
                           << run_->session.Table().topScores[slot]
                           << " where the best results give "
                           << best_[static_cast<std::size_t>(slot - 1)];
                }
            }
        } else {
            const std::uint32_t due = DueInterval(interval, eats);
            if (clock.Interval() != due || static_cast<std::int32_t>(clock.Interval()) <
                                               static_cast<std::int32_t>(FastestInterval)) {
                return ::testing::AssertionFailure()
                       << "interval " << clock.Interval() << " after a step from " << interval
                       << " where " << due << " was due";
            }
            if (static_cast<std::int32_t>(interval) < static_cast<std::int32_t>(FastestInterval)) {
                ++coverage_.stepsRaisedToTheFloor;
            }
            coverage_.candlesEaten += eats ? 1 : 0;
            coverage_.longestSnake = std::max(coverage_.longestSnake, game.SnakeLength());
        }
        // A fatal move leaves the snake where it stood; any other moves the head onto the target
        // and every segment onto the cell of the one before it.
        const Square expectedHead = fatal ? head : target;
        if (game.Segment(1) != expectedHead) {
            return ::testing::AssertionFailure() << "the head stands at [" << game.Segment(1).column
                                                 << ", " << game.Segment(1).row << "]";
        }
        for (int k = 2; k <= game.SnakeLength(); ++k) {
            const auto from = static_cast<std::size_t>(fatal ? k : k - 1);
            if (game.Segment(k) != before_[from]) {
                return ::testing::AssertionFailure() << "segment " << k << " went astray";
            }
        }
        return SnakeIsWhole(game);
    }

    std::mt19937 player_;
    testing::TempFolder scoreFolder_;
    std::unique_ptr<Program> run_;
    std::vector<std::int32_t> best_;  // the ten best results so far, best first
    int top10Shown_ = 0;
    bool newGameWentAstray_ = false;
    bool speedKeyWentAstray_ = false;
    bool clockRanAtGameOver_ = false;
    std::optional<Square> target_;
    std::vector<Square> scratchSquares_;
    std::vector<Square> before_;  // the segments before the tick, from 1
    Coverage coverage_;
};

TEST(SoakTest, AMillionTicksOfRandomPlayKeepEveryRule) {
    const std::optional<std::uint64_t> ticks =
        FromEnvironment("GLIMMERTAIL_SOAK_TICKS", DefaultTicks);
    const std::optional<std::uint64_t> seed = FromEnvironment("GLIMMERTAIL_SOAK_SEED", DefaultSeed);
    ASSERT_TRUE(ticks.has_value()) << "GLIMMERTAIL_SOAK_TICKS must be a whole number";
    ASSERT_TRUE(seed.has_value()) << "GLIMMERTAIL_SOAK_SEED must be a whole number";
    RecordProperty("seed", std::to_string(*seed));
    RecordProperty("ticks", std::to_string(*ticks));

    Soak soak(*seed);
    ASSERT_TRUE(soak.Play(*ticks))
        << "replay with GLIMMERTAIL_SOAK_SEED=" << *seed << " GLIMMERTAIL_SOAK_TICKS=" << *ticks;

    // A soak that stopped reaching these would pass without testing much; a much shortened run
    // may miss the rarer ones.
    const Coverage& covered = soak.Covered();
    SCOPED_TRACE("seed " + std::to_string(*seed));
    EXPECT_GT(covered.gameOvers, 0u);
    EXPECT_GT(covered.candlesEaten, 0u);
    EXPECT_GT(covered.pauses, 0u);
    EXPECT_GT(covered.newGames, 0u);
    EXPECT_GT(covered.stepsRaisedToTheFloor, 0u);
    EXPECT_GT(covered.slowestReached, 0u);
    EXPECT_GT(covered.longestSnake, 1);
    std::cout << "seed " << *seed << ", " << *ticks << " ticks: " << covered.gameOvers
              << " game overs, " << covered.candlesEaten << " candles eaten, longest snake "
              << covered.longestSnake << ", " << covered.pauses << " pause toggles, "
              << covered.newGames << " new games, " << covered.restarts << " program starts, "
              << covered.stepsRaisedToTheFloor << " steps raised to 25, " << covered.slowestReached
              << " times at the slowest interval\n";
}

}  // namespace
}  // namespace glimmertail
