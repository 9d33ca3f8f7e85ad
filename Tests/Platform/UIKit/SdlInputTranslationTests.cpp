#include <gtest/gtest.h>

#include "Platform/UIKit/SdlInputTranslation.h"

namespace
{
SDL_Event Motion(int x, int y, Uint32 which = 0)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Wheel(int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.direction = direction;
    return event;
}

SDL_Event Key(SDL_Keycode key, bool down, int repeat = 0)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = static_cast<Uint8>(repeat);
    return event;
}
} // namespace

TEST(SdlInputTranslation, PointerMovesOnlyWithNoButtonDownAndNotFromFingers)
{
    SdlInputTranslation translation;
    PointerKeyInput input;
    EXPECT_TRUE(translation.Translate(Motion(10, 20), false, false, input));
    EXPECT_TRUE(translation.Translate(Motion(30, 40), false, false, input));
    EXPECT_TRUE(input.pointerMoved);
    EXPECT_EQ(input.pointerX, 30.0f);
    EXPECT_EQ(input.pointerY, 40.0f);

    PointerKeyInput held;
    EXPECT_FALSE(translation.Translate(Motion(50, 60), true, false, held));
    EXPECT_FALSE(translation.Translate(Motion(50, 60, SDL_TOUCH_MOUSEID), false, false, held));
    EXPECT_FALSE(held.pointerMoved);
}

TEST(SdlInputTranslation, WheelStepsAddUpAndAFlippedWheelIsTurnedBack)
{
    SdlInputTranslation translation;
    PointerKeyInput input;
    translation.Translate(Wheel(0, 1), false, false, input);
    translation.Translate(Wheel(1, 2), false, false, input);
    translation.Translate(Wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED), false, false, input);
    EXPECT_EQ(input.scrollX, 1.0f);
    EXPECT_EQ(input.scrollY, 2.0f);
    input.Clear();
    EXPECT_EQ(input.scrollY, 0.0f);
}

TEST(SdlInputTranslation, NavigationLetterDigitAndSpaceKeysBecomeTheEngineKeyCodes)
{
    const struct
    {
        SDL_Keycode key;
        int code;
    } cases[] = {{SDLK_UP, 273},    {SDLK_DOWN, 274}, {SDLK_RIGHT, 275}, {SDLK_LEFT, 276}, {SDLK_RETURN, 13},
                 {SDLK_ESCAPE, 27}, {SDLK_a, 97},     {SDLK_w, 119},     {SDLK_z, 122},    {SDLK_0, 48},
                 {SDLK_9, 57},      {SDLK_SPACE, 32}, {SDLK_F1, 0},      {SDLK_TAB, 0}};
    for (const auto& c : cases)
    {
        SdlInputTranslation translation;
        PointerKeyInput input;
        EXPECT_EQ(translation.Translate(Key(c.key, true), false, false, input), c.code != 0) << c.code;
        if (c.code == 0)
            continue;
        translation.Translate(Key(c.key, false), false, false, input);
        ASSERT_EQ(input.keys.size(), 2u);
        EXPECT_EQ(input.keys[0].keyCode, c.code);
        EXPECT_TRUE(input.keys[0].down);
        EXPECT_FALSE(input.keys[0].repeat);
        EXPECT_EQ(input.keys[1].keyCode, c.code);
        EXPECT_FALSE(input.keys[1].down);
    }
}

TEST(SdlInputTranslation, TypingTakesPressesButAKeyPressedBeforeItIsStillReleased)
{
    SdlInputTranslation translation;
    PointerKeyInput input;
    EXPECT_FALSE(translation.Translate(Key(SDLK_LEFT, true), false, true, input));
    EXPECT_FALSE(translation.Translate(Key(SDLK_LEFT, false), false, true, input));
    EXPECT_TRUE(input.keys.empty());

    translation.Translate(Key(SDLK_UP, true), false, false, input);
    EXPECT_TRUE(translation.Translate(Key(SDLK_UP, false), false, true, input));
    ASSERT_EQ(input.keys.size(), 2u);
    EXPECT_FALSE(input.keys[1].down);
    // Released once, a second release is nobody's.
    EXPECT_FALSE(translation.Translate(Key(SDLK_UP, false), false, false, input));
}

TEST(SdlInputTranslation, AutoRepeatKeepsTheKeyDownAndIsMarked)
{
    SdlInputTranslation translation;
    PointerKeyInput input;
    translation.Translate(Key(SDLK_DOWN, true), false, false, input);
    translation.Translate(Key(SDLK_DOWN, true, 1), false, false, input);
    ASSERT_EQ(input.keys.size(), 2u);
    EXPECT_FALSE(input.keys[0].repeat);
    EXPECT_TRUE(input.keys[1].down);
    EXPECT_TRUE(input.keys[1].repeat);
}
