#pragma once
// What the player settings ask of the graphics and cursor code above the player. Filled at start-up;
// null fields answer false or do nothing.
class Object;

struct PlayerSettingsHooks
{
    // Whether a graphics device exists.
    bool (*hasGfxDevice)() = nullptr;
    // The graphics capabilities' linear-colour flag.
    bool (*supportsLinearRendering)() = nullptr;
    // Cursor::SetDefaultCursor (texture, hotspot x, hotspot y); never called with a null texture.
    void (*setDefaultCursor)(Object* texture, float hotspotX, float hotspotY) = nullptr;
};

void SetPlayerSettingsHooks(const PlayerSettingsHooks& hooks);
const PlayerSettingsHooks& GetPlayerSettingsHooks();
