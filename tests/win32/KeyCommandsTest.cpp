// The characters that follow the game's key-downs: a speed key's character is the game's, taken
// so that Windows neither counts it twice nor, after Alt, looks for a menu item and beeps.
#include "win32/KeyCommands.h"

#include <gtest/gtest.h>

namespace glimmertail {
namespace {

TEST(KeyPresses, ASpeedKeysCharacterIsTakenOnceAndAnyOtherIsLeftToWindows) {
    KeyPresses keys;
    // Alt+"=" (the plus/equals key, unshifted): the key-down is Faster, its "=" is spent.
    EXPECT_EQ(keys.KeyDown(VK_OEM_PLUS), Command::Faster);
    TypedCharacter typed = keys.Character(L'=');
    EXPECT_TRUE(typed.taken);
    EXPECT_FALSE(typed.command);
    // Alt+"-" likewise.
    EXPECT_EQ(keys.KeyDown(VK_OEM_MINUS), Command::Slower);
    typed = keys.Character(L'-');
    EXPECT_TRUE(typed.taken);
    EXPECT_FALSE(typed.command);
    // A "-" typed by a key that is not the game's (French puts it on 6) is Slower itself.
    EXPECT_FALSE(keys.KeyDown('6'));
    typed = keys.Character(L'-');
    EXPECT_TRUE(typed.taken);
    EXPECT_EQ(typed.command, Command::Slower);
    // Alt+F's "f" is not the game's: Windows may look for a menu item with it.
    EXPECT_FALSE(keys.KeyDown('F'));
    typed = keys.Character(L'f');
    EXPECT_FALSE(typed.taken);
    EXPECT_FALSE(typed.command);
}

}  // namespace
}  // namespace glimmertail
