#pragma once
// The terrain asset (class id 156): its heightmap, splat database, detail database and tree database,
// and the game objects that use it (terrains and terrain colliders), which it tells of changes with
// "OnTerrainChanged" and a TerrainChangedFlags value. It owns its four parts. The threaded load hook
// runs on the loading thread before the asset is visible; everything else is main thread only.
#include <set>

#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/TerrainSystem/Details/DetailDatabase.h"
#include "Runtime/TerrainSystem/Heightmap.h"
#include "Runtime/TerrainSystem/SplatDatabase.h"
#include "Runtime/TerrainSystem/Trees/TreeDatabase.h"

namespace Norvo
{
class GameObject;
}

class TerrainData : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(TerrainData, ClassID::kTerrainData, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit TerrainData(MemLabel label);
    // Tells its users DataDestroyed first, while every part is intact.
    ~TerrainData() override;
    TerrainData(const TerrainData&) = delete;
    TerrainData& operator=(const TerrainData&) = delete;

    // The class's start-up makes the terrain manager and publishes it; its clean-up destroys it.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoadThreaded() override;
    // Mode kDidLoadThreaded means the threaded hook ran. Every load ends with the users told to flush.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }
    Heightmap& GetHeightmap() { return m_Heightmap; }
    const Heightmap& GetHeightmap() const { return m_Heightmap; }

    // Users by instance id (a null game object is id 0).
    bool HasUser(Norvo::GameObject* user) const;
    // True when the user was not there yet.
    bool AddUser(Norvo::GameObject* user);
    // The number removed, 0 or 1.
    int RemoveUser(Norvo::GameObject* user);
    // "OnTerrainChanged" with `flags` to every user that resolves, in increasing id order; ids that
    // resolve to nothing are skipped and kept. Not for calls from within a user's handler that add or
    // remove users: the walk is over a copy of the set.
    void UpdateUsers(int flags);

  private:
    SplatDatabase m_SplatDatabase;
    TreeDatabase m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    Heightmap m_Heightmap;
    std::set<int> m_Users;
};
