#include "Runtime/TerrainSystem/TerrainData.h"

#include <vector>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TerrainSystem/TerrainChangedFlags.h"
#include "Runtime/TerrainSystem/TerrainManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(TerrainData)

namespace
{
const TransferMetaFlags kPartMetaFlags = 1;
}

TerrainData::TerrainData(MemLabel label)
    : NamedObject(label), m_SplatDatabase(*this), m_TreeDatabase(*this), m_DetailDatabase(*this, m_TreeDatabase),
      m_Heightmap(*this)
{
}

TerrainData::~TerrainData()
{
    UpdateUsers(DataDestroyed);
    m_Users.clear();
}

void TerrainData::InitializeClass()
{
    if (!GetITerrainManager())
        SetITerrainManager(new TerrainManager());
}

void TerrainData::CleanupClass()
{
    delete GetITerrainManager();
    SetITerrainManager(nullptr);
}

template <class TransferFunction> void TerrainData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SplatDatabase, "m_SplatDatabase", kPartMetaFlags);
    transfer.Transfer(m_DetailDatabase, "m_DetailDatabase", kPartMetaFlags);
    transfer.Transfer(m_Heightmap, "m_Heightmap", kPartMetaFlags);
}

NORVO_IMPLEMENT_TRANSFER(TerrainData)

void TerrainData::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    m_SplatDatabase.RecalculateBasemap(false);
    m_DetailDatabase.SetPrototypesDirty();
    m_DetailDatabase.PreloadTextureAtlas();
}

void TerrainData::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const bool threaded = (mode & 2) != 0;
    if (!threaded)
        m_SplatDatabase.AwakeFromLoad();
    m_DetailDatabase.SetPrototypesDirty();
    if (threaded)
        m_DetailDatabase.RefreshPrototypesIfDirty();
    m_TreeDatabase.RefreshPrototypes();
    UpdateUsers(FlushRenderers);
    m_Heightmap.AwakeFromLoad();
    if (threaded)
        m_SplatDatabase.UploadBasemap();
    else
        m_SplatDatabase.RecalculateBasemapIfDirty();
}

void TerrainData::CheckConsistency()
{
    Super::CheckConsistency();
    m_TreeDatabase.ValidateTrees();
}

bool TerrainData::HasUser(Norvo::GameObject* user) const
{
    return m_Users.count(user ? user->GetInstanceID() : 0) != 0;
}

bool TerrainData::AddUser(Norvo::GameObject* user)
{
    return m_Users.insert(user ? user->GetInstanceID() : 0).second;
}

int TerrainData::RemoveUser(Norvo::GameObject* user)
{
    return static_cast<int>(m_Users.erase(user ? user->GetInstanceID() : 0));
}

void TerrainData::UpdateUsers(int flags)
{
    const std::vector<int> users(m_Users.begin(), m_Users.end());
    for (int id : users)
    {
        PPtr<Norvo::GameObject> reference;
        reference.SetInstanceID(id);
        Norvo::GameObject* gameObject = reference;
        if (!gameObject)
            continue;
        MessagePayload payload = MessagePayload::FromInt(flags);
        gameObject->SendMessage(Messages::kTerrainChanged, payload);
    }
}
