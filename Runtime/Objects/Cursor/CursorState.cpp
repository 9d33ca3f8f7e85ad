/*
 * Records the current and the default cursor, each a texture id with a hot spot, in one state
 * object created on demand. Setting a cursor looks up its device texture id in a cache, reuses the
 * record when the hot spot matches and replaces it otherwise. Going back to the default needs
 * neither the id query nor the cache.
 */
#include "Runtime/Objects/Cursor/CursorState.h"

#include <cmath>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Core/Object.h"

namespace
{
CursorState* s_CursorState = nullptr;
CursorTextureIDQuery s_TextureIDQuery = nullptr;

CursorState& GetOrCreateCursorState()
{
    if (!s_CursorState)
        s_CursorState = NORVO_NEW(CursorState, kMemDefault);
    return *s_CursorState;
}

// The record keeps the instance id and not the pointer, so it does not refer to the texture's
// memory.
CursorRecord MakeRecord(const Object& texture, float hotSpotX, float hotSpotY)
{
    CursorRecord record;
    record.textureInstanceID = texture.GetInstanceID();
    record.hotSpotX = hotSpotX;
    record.hotSpotY = hotSpotY;
    return record;
}
} // namespace

void SetCursorTextureIDQuery(CursorTextureIDQuery query)
{
    s_TextureIDQuery = query;
}

void SetCursor(Object* texture, float hotSpotX, float hotSpotY, int /*cursorMode*/)
{
    CursorState& state = GetOrCreateCursorState();
    if (!texture)
    {
        state.currentCursor = state.defaultCursor;
        return;
    }
    if (!s_TextureIDQuery)
    {
        NORVO_ERROR("SetCursor: no texture id query is installed; the cursor is unchanged.");
        return;
    }

    const float kSameHotSpot = 0.000001f;
    uint32_t textureID = s_TextureIDQuery(*texture);
    std::map<uint32_t, CursorRecord>::iterator found = state.cache.find(textureID);
    if (found != state.cache.end())
    {
        const CursorRecord& cached = found->second;
        // Both axes must agree to within 0.000001. A cached hot spot of (4, 4) is reused for (4,
        // 4), while (4, 5) falls through and replaces the entry.
        if (std::fabs(cached.hotSpotX - hotSpotX) < kSameHotSpot &&
            std::fabs(cached.hotSpotY - hotSpotY) < kSameHotSpot)
        {
            state.currentCursor = cached;
            return;
        }
        // The cached reference points into this entry and must not be used after the erase.
        state.cache.erase(found);
    }
    CursorRecord record = MakeRecord(*texture, hotSpotX, hotSpotY);
    state.cache[textureID] = record;
    state.currentCursor = record;
}

void SetDefaultCursor(Object* texture, float hotSpotX, float hotSpotY)
{
    if (!texture)
        return;
    CursorState& state = GetOrCreateCursorState();
    state.defaultCursor = MakeRecord(*texture, hotSpotX, hotSpotY);
    state.currentCursor = state.defaultCursor;
    state.defaultChanged = true;
}

const CursorState& GetCursorState()
{
    return GetOrCreateCursorState();
}

void DestroyCursorState()
{
    NORVO_DELETE(s_CursorState, kMemDefault);
    // Cleared so that a later call creates a fresh state.
    s_CursorState = nullptr;
}
