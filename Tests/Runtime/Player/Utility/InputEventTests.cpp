#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>

#include "Runtime/Player/Utility/InputEvent.h"

namespace
{
InputEvent MakeEvent()
{
    InputEvent e;
    e.type = 4;
    e.mousePosition = Vector2f(1.5f, 2.5f);
    e.delta = Vector2f(-1.0f, 3.0f);
    e.button = 2;
    e.modifiers = 0x11;
    e.pressure = 0.25f;
    e.clickCount = 3;
    e.character = 0x20AC;
    e.keyCode = 97;
    e.SetCommandName("Copy");
    return e;
}

void ExpectSameFields(const InputEvent& a, const InputEvent& b)
{
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.mousePosition.x, b.mousePosition.x);
    EXPECT_EQ(a.mousePosition.y, b.mousePosition.y);
    EXPECT_EQ(a.delta.x, b.delta.x);
    EXPECT_EQ(a.delta.y, b.delta.y);
    EXPECT_EQ(a.button, b.button);
    EXPECT_EQ(a.modifiers, b.modifiers);
    EXPECT_EQ(a.pressure, b.pressure);
    EXPECT_EQ(a.clickCount, b.clickCount);
    EXPECT_EQ(a.character, b.character);
    EXPECT_EQ(a.keyCode, b.keyCode);
}

TEST(PlayerInputEvent, NewEventIsIgnoreTypeWithEverythingZero)
{
    InputEvent e;
    EXPECT_EQ(11, e.type);
    EXPECT_EQ(0.0f, e.mousePosition.x);
    EXPECT_EQ(0.0f, e.delta.y);
    EXPECT_EQ(0, e.button + e.modifiers + e.clickCount + e.character + e.keyCode);
    EXPECT_EQ(0.0f, e.pressure);
    EXPECT_EQ(nullptr, e.commandName);
}

TEST(PlayerInputEvent, CopiesOwnTheirCommandName)
{
    std::unique_ptr<InputEvent> original(new InputEvent(MakeEvent()));
    InputEvent copy(*original);
    alignas(InputEvent) unsigned char storage[sizeof(InputEvent)];
    CopyInputEvent(reinterpret_cast<InputEvent*>(storage), *original);
    InputEvent& raw = *std::launder(reinterpret_cast<InputEvent*>(storage));

    ASSERT_NE(nullptr, copy.commandName);
    EXPECT_NE(original->commandName, copy.commandName);
    EXPECT_NE(original->commandName, raw.commandName);
    ExpectSameFields(*original, copy);
    ExpectSameFields(*original, raw);
    original.reset();
    EXPECT_STREQ("Copy", copy.commandName);
    EXPECT_STREQ("Copy", raw.commandName);
    raw.~InputEvent();
}

TEST(PlayerInputEvent, AssignmentReplacesOrClearsTheName)
{
    InputEvent target = MakeEvent();
    InputEvent source = MakeEvent();
    source.SetCommandName("Paste");
    source.button = 7;
    target = source;
    EXPECT_STREQ("Paste", target.commandName);
    EXPECT_NE(source.commandName, target.commandName);
    ExpectSameFields(source, target);

    target = InputEvent();
    EXPECT_EQ(nullptr, target.commandName);
    EXPECT_EQ(11, target.type);

    InputEvent& self = source;
    source = self;
    EXPECT_STREQ("Paste", source.commandName);
}
} // namespace
