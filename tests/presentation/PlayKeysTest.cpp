// What each of the game's keys does, as both desktops use it: the arrows steer, Pause pauses, F2
// starts a new game, plus is faster and minus slower; "+" and "-" typed are the speed keys too.

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "presentation/PlayKeys.h"

namespace glimmertail {
namespace {

TEST(PlayKeys, EachKeyGivesTheCommandTheKeyListNames) {
    const std::pair<PlayKey, Command> keyList[] = {
        {PlayKey::Left, Command::SteerLeft},    {PlayKey::Up, Command::SteerUp},
        {PlayKey::Right, Command::SteerRight},  {PlayKey::Down, Command::SteerDown},
        {PlayKey::Pause, Command::TogglePause}, {PlayKey::F2, Command::NewGame},
        {PlayKey::Plus, Command::Faster},       {PlayKey::Minus, Command::Slower},
    };
    for (const auto& [key, command] : keyList) {
        EXPECT_EQ(CommandForKey(key), command) << static_cast<int>(key);
    }
}

TEST(PlayKeys, OnlyPlusAndMinusTypedAreSpeedKeys) {
    EXPECT_EQ(SpeedKeyTyped(U'+'), PlayKey::Plus);
    EXPECT_EQ(SpeedKeyTyped(U'-'), PlayKey::Minus);
    for (const char32_t other : {U'=', U'_', U'6', U'1', U'p', U' ', U'\u2212', U'\uFF0B'}) {
        EXPECT_EQ(SpeedKeyTyped(other), std::nullopt) << static_cast<unsigned>(other);
    }
}

}  // namespace
}  // namespace glimmertail
