// What one tick of play costs, MoveSnake then ComposeBoard, against a plain copy of the state a
// full-field tick works through.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "BenchGame.h"
#include "game/Grid.h"

namespace glimmertail::bench {
namespace {

void BM_Tick(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    TourGame tour(length);
    for (auto _ : state) {
        tour.Tick();
        benchmark::DoNotOptimize(tour.Game().Board);
        benchmark::ClobberMemory();
    }
    // A full field has nowhere to go: each of its ticks is the one that ends the game.
    if (length < FieldCells && !tour.Alive()) {
        state.SkipWithError("the snake ran into something");
    }
}
BENCHMARK(BM_Tick)->Arg(1)->Arg(100)->Arg(FieldCells - 1)->Arg(FieldCells);

// The board a tick composes and the two coordinate lists it moves, for a full field.
struct FullTickState {
    Grid board;
    std::array<std::int32_t, FieldCells> columns{};
    std::array<std::int32_t, FieldCells> rows{};
};

void BM_PlainCopyOfFullTickState(benchmark::State& state) {
    FullTickState from;
    FullTickState to;
    for (auto _ : state) {
        benchmark::DoNotOptimize(from);
        to = from;
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopyOfFullTickState);

}  // namespace
}  // namespace glimmertail::bench
