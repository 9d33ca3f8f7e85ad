#pragma once
// Process-wide map from texture id to the device's native texture value. Main thread (or the thread
// that drives the device) only.
#include <cstdint>
#include <unordered_map>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class GLTextureNameMap
{
  public:
    // Inserts or replaces.
    void Set(TextureID id, uintptr_t native) { m_Map[id] = native; }
    // 0 when the id was never registered.
    uintptr_t Find(TextureID id) const
    {
        auto it = m_Map.find(id);
        return it == m_Map.end() ? 0 : it->second;
    }
    void Erase(TextureID id) { m_Map.erase(id); }
    void Clear() { m_Map.clear(); }

  private:
    std::unordered_map<TextureID, uintptr_t> m_Map;
};

GLTextureNameMap& GetGLTextureNameMap();
