/*
 * Gives each input event its own heap copy of the command name, so two events never share one
 * buffer. Copies into fresh storage go through CopyConstruct, while assignment and SetCommandName
 * replace a name the event already holds. The name comes from one helper whose new[] pairs with
 * the delete[] used here.
 */
#include "Runtime/Player/Utility/InputEvent.h"

#include <cstring>
#include <new>

namespace
{
char* DuplicateName(const char* name)
{
    if (!name)
        return nullptr;
    size_t size = std::strlen(name) + 1;
    char* copy = new char[size];
    std::memcpy(copy, name, size);
    return copy;
}
} // namespace

InputEvent::InputEvent()
    : type(kIgnore), mousePosition(0.0f, 0.0f), delta(0.0f, 0.0f), button(0), modifiers(0), pressure(0.0f),
      clickCount(0), character(0), keyCode(0), commandName(nullptr)
{
}

InputEvent::~InputEvent()
{
    delete[] commandName;
}

InputEvent::InputEvent(const InputEvent& other)
{
    CopyConstruct(other);
}

// Overwrites commandName without reading or freeing it, because raw storage holds no valid pointer
// there; a live event must use operator= instead.
void InputEvent::CopyConstruct(const InputEvent& other)
{
    type = other.type;
    mousePosition = other.mousePosition;
    delta = other.delta;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
    commandName = DuplicateName(other.commandName);
}

InputEvent& InputEvent::operator=(const InputEvent& other)
{
    if (this == &other)
        return *this;
    // Copied before the old name is freed, so a throwing allocation leaves this event unchanged.
    char* name = DuplicateName(other.commandName);
    delete[] commandName;
    type = other.type;
    mousePosition = other.mousePosition;
    delta = other.delta;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
    commandName = name;
    return *this;
}

void InputEvent::SetCommandName(const char* name)
{
    // Copying first also allows name to point into the current commandName.
    char* copy = DuplicateName(name);
    delete[] commandName;
    commandName = copy;
}

void CopyInputEvent(InputEvent* destination, const InputEvent& source)
{
    new (destination) InputEvent(source);
}
