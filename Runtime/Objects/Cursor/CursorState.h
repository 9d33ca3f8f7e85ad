#pragma once
// The mouse-cursor state that scripts and the player settings set. This platform has no mouse cursor:
// the state is kept so the calls have their effects on it, and nothing draws it. One per process,
// created on first use, freed by DestroyCursorState at engine shutdown. Main thread only.
#include <cstdint>
#include <map>

class Object;

struct CursorRecord
{
    void* platformCursor = nullptr; // always null here
    int textureInstanceID = 0;
    float hotSpotX = 0.0f;
    float hotSpotY = 0.0f;
};

struct CursorState
{
    CursorRecord defaultCursor;
    CursorRecord currentCursor;
    bool defaultChanged = false;
    // Keyed by the texture's graphics-device texture id.
    std::map<uint32_t, CursorRecord> cache;
};

// Answers the graphics-device texture id of a texture object; installed by the graphics library at
// start-up (textures live above this library).
typedef uint32_t (*CursorTextureIDQuery)(const Object& texture);
void SetCursorTextureIDQuery(CursorTextureIDQuery query);

// The cursor mode is accepted and ignored. A null texture restores the default cursor.
void SetCursor(Object* texture, float hotSpotX, float hotSpotY, int cursorMode);
// From the player settings; a null texture changes nothing.
void SetDefaultCursor(Object* texture, float hotSpotX, float hotSpotY);
// Creates the state on first use.
const CursorState& GetCursorState();
void DestroyCursorState();
