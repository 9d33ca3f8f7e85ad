/*
 * Hashes texture ids and keeps the one shared map, refusing marker ids on every change.
 */
#include "Runtime/GfxDevices/GLTextureNameMap.h"

size_t TextureIDHash::operator()(TextureID id) const
{
    uint32_t a = static_cast<uint32_t>(id);
    a = (a + 0x7ed55d16) + (a << 12);
    a = (a ^ 0xc761c23c) ^ (a >> 19);
    a = (a + 0x165667b1) + (a << 5);
    a = (a + 0xd3a2646c) ^ (a << 9);
    a = (a + 0xfd7046c5) + (a << 3);
    a = (a ^ 0xb55a4f09) ^ (a >> 16);
    return a;
}

GLTextureNameMap::GLTextureNameMap()
{
    // dense_hash_map needs its empty key before any insert and its deleted key before any erase,
    // so both are set here.
    m_Map.set_empty_key(-1);
    m_Map.set_deleted_key(-2);
}

void GLTextureNameMap::Set(TextureID id, uintptr_t native)
{
    if (!IsMarker(id))
        m_Map[id] = native;
}

void GLTextureNameMap::Erase(TextureID id)
{
    if (!IsMarker(id))
        m_Map.erase(id);
}

GLTextureNameMap& GetGLTextureNameMap()
{
    static GLTextureNameMap map;
    return map;
}
