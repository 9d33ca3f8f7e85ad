#pragma once
// An engine started on a data folder whose scenes come from scene sources, with small test classes
// standing in for the lightmap settings, a lightmapped renderer and a script component with its script.
#include <string>
#include <vector>

#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Tests/Runtime/Player/Startup/PlayerEngineFixture.h"

namespace Norvo
{
class GameObject;
}

// In its own namespace: the engine's real class of that name may be linked into the same program.
namespace LevelLoadingDoubles
{
class LightmapSettings : public LevelGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(LightmapSettings, ClassID::kLightmapSettings, LevelGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit LightmapSettings(MemLabel label) : LevelGameManager(label) {}
    int m_LightmapCount = 0;
    int m_LightmapsMode = 0;
};

// A script asset, under the engine's class name so the built-in resources table finds it.
class MonoScript : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(MonoScript, ClassID::kMonoScript, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit MonoScript(MemLabel label) : NamedObject(label) {}
};

// A script component that records the "ShiftLightmapIndex" messages it gets.
class MonoBehaviour : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(MonoBehaviour, ClassID::kMonoBehaviour, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit MonoBehaviour(MemLabel label) : Norvo::Component(label) {}
    static void InitializeClass();
    PPtr<Object> m_Script;
    std::vector<int> m_Shifts;
};
} // namespace LevelLoadingDoubles
using LevelLoadingDoubles::LightmapSettings;

class TestRenderer : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(TestRenderer, ClassID::kRenderer, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit TestRenderer(MemLabel label) : Norvo::Component(label) {}
    uint8_t m_LightmapIndex = 255;
    PPtr<Object> m_Material;
};

// An asset of a scene's shared part.
class LoadingTestAsset : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(LoadingTestAsset, 235, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit LoadingTestAsset(MemLabel label) : NamedObject(label) {}
    int m_Value = 0;
    std::vector<PPtr<Object>> m_Links;
};

class LevelLoadingTest : public PlayerEngineTest
{
  public:
    // The live game object of that name; null when none.
    static Norvo::GameObject* FindGameObject(const std::string& name);

  protected:
    void SetUp() override;
    // Writes the data folder with the scenes (the first in "mainData") and starts the engine on it.
    bool StartWithScenes(const std::vector<std::string>& sources);
    static int CountGameObjects();
    // Loads by index and waits for the load; false when it could not be queued.
    static bool LoadLevelAndWait(int index, bool additive);
};
