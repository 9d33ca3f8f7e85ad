/*
 * Keeps a list of lightmap texture references and a flat table of device ids derived from it.
 * Loading fills the list through Transfer and AwakeFromLoad then derives the table, while
 * SetLightmaps and AppendLightmaps change the list and rebuild at once. New code that changes
 * m_Lightmaps has to end in RebuildTextureIDs too, or readers of the table see ids of the former
 * list.
 */
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"

#include <algorithm>
#include <string>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

NORVO_IMPLEMENT_OBJECT_CLASS(LightmapSettings)

template <class TransferFunction> void LightmapData::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Lightmap);
    TRANSFER(m_IndirectLightmap);
}

NORVO_INSTANTIATE_SERIALIZE(LightmapData)

namespace
{
// An unresolved reference yields 0 instead of being skipped, so the three-per-lightmap stride
// holds.
TextureID IDOf(const PPtr<Texture2D>& reference)
{
    Texture2D* texture = reference.Get();
    return texture ? texture->GetTextureID() : 0;
}
} // namespace

LightmapSettings::LightmapSettings(MemLabel label)
    : LevelGameManager(label), m_LightmapsMode(kLightmapsModeDual), m_BakedColorSpace(0),
      m_UseDualLightmapsInForward(false)
{
}

void LightmapSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    RebuildTextureIDs();
}

void LightmapSettings::RebuildTextureIDs()
{
    // Lightmap i owns entries 3i to 3i + 2, so index 2 reads entries 6, 7 and 8.
    m_TextureIDs.assign(m_Lightmaps.size() * 3, 0);
    for (size_t i = 0; i < m_Lightmaps.size(); ++i)
    {
        m_TextureIDs[i * 3 + 0] = IDOf(m_Lightmaps[i].m_Lightmap);
        m_TextureIDs[i * 3 + 1] = IDOf(m_Lightmaps[i].m_IndirectLightmap);
        m_TextureIDs[i * 3 + 2] = IDOf(m_Lightmaps[i].m_ThirdLightmap);
    }
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps)
{
    m_Lightmaps = lightmaps;
    RebuildTextureIDs();
}

// New entries go behind the existing ones, so indices already in use stay valid and the first new
// one gets the old count as its index. The argument must not be this object's own list, because a
// vector cannot insert a range of itself.
void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps)
{
    const int current = static_cast<int>(m_Lightmaps.size());
    int appended = static_cast<int>(lightmaps.size());
    if (current + appended > kMaxLightmaps)
    {
        // With 250 present and 10 arriving, 4 are taken. SetLightmaps does not apply the limit, so
        // the count may already exceed it, and the room left is then 0, not negative.
        const int allowed = current < kMaxLightmaps ? kMaxLightmaps - current : 0;
        NORVO_ERROR(Format("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending only "
                           "%i lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps.",
                           appended, kMaxLightmaps, allowed));
        appended = allowed;
    }
    if (appended <= 0)
        return;
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.begin() + appended);
    RebuildTextureIDs();
}

bool LightmapSettings::SetLightmapsMode(int mode)
{
    if (mode < 0 || mode > kLightmapsModeLast)
    {
        NORVO_ERROR("Invalid value for lightmapsmode");
        return false;
    }
    m_LightmapsMode = mode;
    return true;
}

int LightmapSettings::CountOf(Object* settings)
{
    auto* lightmaps = dynamic_cast<LightmapSettings*>(settings);
    return lightmaps ? static_cast<int>(lightmaps->m_Lightmaps.size()) : 0;
}

// Null or an object of another class answers the mode a newly constructed object has.
int LightmapSettings::ModeOf(Object* settings)
{
    auto* lightmaps = dynamic_cast<LightmapSettings*>(settings);
    return lightmaps ? lightmaps->m_LightmapsMode : kLightmapsModeDual;
}

void LightmapSettings::AppendFrom(Object* current, Object* loaded)
{
    auto* to = dynamic_cast<LightmapSettings*>(current);
    auto* from = dynamic_cast<LightmapSettings*>(loaded);
    // Appending an object to itself would insert a vector's own range into it.
    if (to && from && to != from)
        to->AppendLightmaps(from->m_Lightmaps);
}

bool LightmapSettings::UseDualLightmapsInForward() const
{
    // The stored flag survives a change of mode and counts again once the mode is dual.
    return m_LightmapsMode == kLightmapsModeDual && m_UseDualLightmapsInForward;
}

template <class TransferFunction> void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_LightProbes);
    TRANSFER(m_Lightmaps);
    TRANSFER(m_LightmapsMode);
    TRANSFER(m_BakedColorSpace);
    TRANSFER(m_UseDualLightmapsInForward);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(LightmapSettings)
