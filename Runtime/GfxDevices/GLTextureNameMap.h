#pragma once
// Process-wide map from texture id to the device's native texture value. Main thread (or the thread
// that drives the device) only. Ids -1 and -2 are the map's own markers and are never stored.
#include <cstdint>
#include <functional>

#include <sparsehash/dense_hash_map>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"

// Jenkins's 32-bit integer mix: texture ids are small consecutive numbers, and this spreads them over
// the table.
struct TextureIDHash
{
    size_t operator()(TextureID id) const;
};

class GLTextureNameMap
{
  public:
    GLTextureNameMap();

    // Inserts or replaces; the marker ids are refused.
    void Set(TextureID id, uintptr_t native);
    // 0 when the id was never registered.
    uintptr_t Find(TextureID id) const
    {
        if (IsMarker(id))
            return 0;
        auto it = m_Map.find(id);
        return it == m_Map.end() ? 0 : it->second;
    }
    void Erase(TextureID id);
    void Clear() { m_Map.clear(); }

  private:
    static bool IsMarker(TextureID id) { return id == -1 || id == -2; }
    google::dense_hash_map<TextureID, uintptr_t, TextureIDHash, std::equal_to<TextureID>> m_Map;
};

GLTextureNameMap& GetGLTextureNameMap();
