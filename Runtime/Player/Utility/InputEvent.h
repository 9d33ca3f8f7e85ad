#pragma once
// The native record behind the managed immediate-mode GUI Event: one input event. Owns its command name.
#include <cstdint>

#include "Runtime/Foundation/Math/Vector2f.h"

struct InputEvent
{
    enum
    {
        kIgnore = 11, // the type of a new event; queues drop it
    };

    int type;
    Vector2f mousePosition;
    Vector2f delta;
    int button;
    int modifiers;
    float pressure;
    int clickCount;
    uint16_t character;
    uint16_t keyCode;
    char* commandName; // owned copy, or null

    InputEvent();
    ~InputEvent();
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);

    // Makes this (raw, unconstructed storage) a copy of `other`, with its own command name.
    void CopyConstruct(const InputEvent& other);
    // Replaces the command name with a copy of `name` (null clears it).
    void SetCommandName(const char* name);
};

// The same copy as InputEvent::CopyConstruct, for callers that hold raw storage.
void CopyInputEvent(InputEvent* destination, const InputEvent& source);
