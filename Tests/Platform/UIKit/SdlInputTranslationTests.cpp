/*
 * Feeds hand-built SDL events to SdlInputTranslation and checks what it adds to a PointerKeyInput.
 * The return value of Translate tells whether the event was taken. Its first flag stands for a
 * button being held and its second for the keyboard typing. The input gathers results over several
 * calls until Clear, while the translation remembers which presses it handed out, so press and
 * release have to go through the same object.
 */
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

SDL_Event Key(SDL_Keycode key, bool down, int repeat = 0, Uint16 mod = KMOD_NONE)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = static_cast<Uint8>(repeat);
    return event;
}
} // namespace

TEST(SdlInputTranslation, PointerMovesOnlyWithNoButtonDownAndNotFromFingers)
{
    SdlInputTranslation translation;
    PointerKeyInput input;
    EXPECT_TRUE(translation.Translate(Motion(10, 20), false, false, input));
    // The second motion replaces the first, so only the newest position is left; wheel steps, in
    // contrast, are summed.
    EXPECT_TRUE(translation.Translate(Motion(30, 40), false, false, input));
    EXPECT_TRUE(input.pointerMoved);
    EXPECT_EQ(input.pointerX, 30.0f);
    EXPECT_EQ(input.pointerY, 40.0f);

    PointerKeyInput held;
    EXPECT_FALSE(translation.Translate(Motion(50, 60), true, false, held));
    // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID, so this motion is
    // turned away even with no button down.
    EXPECT_FALSE(translation.Translate(Motion(50, 60, SDL_TOUCH_MOUSEID), false, false, held));
    EXPECT_FALSE(held.pointerMoved);
}

TEST(SdlInputTranslation, WheelStepsAddUpAndAFlippedWheelIsTurnedBack)
{
    SdlInputTranslation translation;
    PointerKeyInput input;
    translation.Translate(Wheel(0, 1), false, false, input);
    translation.Translate(Wheel(1, 2), false, false, input);
    // A flipped wheel reports its steps reversed, so this 1 counts as -1 and the sum is 1 + 2 - 1
    // = 2.
    translation.Translate(Wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED), false, false, input);
    EXPECT_EQ(input.scrollX, 1.0f);
    EXPECT_EQ(input.scrollY, 2.0f);
    input.Clear();
    EXPECT_EQ(input.scrollY, 0.0f);
}

TEST(SdlInputTranslation, NavigationTabLetterDigitAndSpaceKeysBecomeTheEngineKeyCodes)
{
    // A code of 0 marks a key that is not taken, such as F1. SDLK_a already has the value 97, but
    // the arrows need a real mapping, for instance SDLK_UP to 273.
    const struct
    {
        SDL_Keycode key;
        int code;
    } cases[] = {{SDLK_UP, 273},    {SDLK_DOWN, 274},    {SDLK_RIGHT, 275},  {SDLK_LEFT, 276}, {SDLK_RETURN, 13},
                 {SDLK_ESCAPE, 27}, {SDLK_BACKSPACE, 8}, {SDLK_DELETE, 127}, {SDLK_HOME, 278}, {SDLK_END, 279},
                 {SDLK_a, 97},      {SDLK_w, 119},       {SDLK_z, 122},      {SDLK_0, 48},     {SDLK_9, 57},
                 {SDLK_SPACE, 32},  {SDLK_F1, 0},        {SDLK_TAB, 9}};
    for (const auto& c : cases)
    {
        // A fresh translation for each case keeps a key held in one case from affecting the next.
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

TEST(SdlInputTranslation, TypingTakesReturnAndEscapeButAKeyPressedBeforeItIsStillReleased)
{
    SdlInputTranslation translation;
    PointerKeyInput input;
    EXPECT_FALSE(translation.Translate(Key(SDLK_RETURN, true), false, true, input));
    EXPECT_FALSE(translation.Translate(Key(SDLK_ESCAPE, true), false, true, input));
    // The press was left to the typing, so its release is not handed out either.
    EXPECT_FALSE(translation.Translate(Key(SDLK_RETURN, false), false, true, input));
    EXPECT_TRUE(input.keys.empty());

    translation.Translate(Key(SDLK_RETURN, true), false, false, input);
    // This press went out before typing began. Its release has to follow although Return now
    // belongs to the typing, or the receiver would see the key held down for good.
    EXPECT_TRUE(translation.Translate(Key(SDLK_RETURN, false), false, true, input));
    ASSERT_EQ(input.keys.size(), 2u);
    EXPECT_FALSE(input.keys[1].down);
    // Released once, a second release is nobody's.
    EXPECT_FALSE(translation.Translate(Key(SDLK_RETURN, false), false, false, input));
}

// What a focused text field edits with while the keyboard types: the arrows with shift, the deletions,
// the ends of the line and the clipboard letters with control; a letter without control is typed.
TEST(SdlInputTranslation, WhileTypingTheEditingKeysGoOutWithTheirModifiers)
{
    const struct
    {
        SDL_Keycode key;
        Uint16 mod;
        int code;
        // Shift counts 1 and control 2, whichever side of the keyboard they are on: left shift
        // with right control gives 3.
        int modifiers; // -1: not ours
    } cases[] = {
        {SDLK_BACKSPACE, KMOD_NONE, 8, 0}, {SDLK_DELETE, KMOD_NONE, 127, 0},
        {SDLK_HOME, KMOD_LSHIFT, 278, 1},  {SDLK_END, KMOD_RSHIFT, 279, 1},
        {SDLK_LEFT, KMOD_LSHIFT, 276, 1},  {SDLK_RIGHT, KMOD_LCTRL, 275, 2},
        {SDLK_UP, KMOD_NONE, 273, 0},      {SDLK_DOWN, KMOD_LSHIFT | KMOD_RCTRL, 274, 3},
        {SDLK_a, KMOD_LCTRL, 97, 2},       {SDLK_c, KMOD_RCTRL, 99, 2},
        {SDLK_v, KMOD_LCTRL, 118, 2},      {SDLK_x, KMOD_LCTRL | KMOD_LSHIFT, 120, 3},
        {SDLK_a, KMOD_NONE, 0, -1},        {SDLK_v, KMOD_LSHIFT, 0, -1},
        {SDLK_b, KMOD_LCTRL, 98, 2},       {SDLK_1, KMOD_NONE, 0, -1},
        {SDLK_SPACE, KMOD_LSHIFT, 0, -1},
    };
    for (const auto& c : cases)
    {
        SdlInputTranslation translation;
        PointerKeyInput input;
        const bool ours = c.modifiers >= 0;
        // The release below carries no modifiers even where the press had control, as when control
        // is let go before the letter. It must still go out, so it has to be matched by the
        // remembered press and not by its modifiers.
        EXPECT_EQ(translation.Translate(Key(c.key, true, 0, c.mod), false, true, input), ours) << c.key;
        // The release of a key whose press did not go out is nobody's either.
        EXPECT_EQ(translation.Translate(Key(c.key, false, 0, KMOD_NONE), false, true, input), ours) << c.key;
        if (!ours)
        {
            EXPECT_TRUE(input.keys.empty());
            continue;
        }
        ASSERT_EQ(input.keys.size(), 2u);
        EXPECT_EQ(input.keys[0].keyCode, c.code);
        EXPECT_EQ(input.keys[0].modifiers, c.modifiers) << c.key;
        EXPECT_FALSE(input.keys[1].down);
    }
}

TEST(SdlInputTranslation, AutoRepeatKeepsTheKeyDownAndIsMarked)
{
    SdlInputTranslation translation;
    PointerKeyInput input;
    translation.Translate(Key(SDLK_DOWN, true), false, false, input);
    // SDL reports auto-repeat as further key-down events with repeat set and no release between
    // them, so both entries are presses and only the second is marked.
    translation.Translate(Key(SDLK_DOWN, true, 1), false, false, input);
    ASSERT_EQ(input.keys.size(), 2u);
    EXPECT_FALSE(input.keys[0].repeat);
    EXPECT_TRUE(input.keys[1].down);
    EXPECT_TRUE(input.keys[1].repeat);
}
