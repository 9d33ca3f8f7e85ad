#include "Tests/Runtime/Player/Loading/LevelLoadingFixture.h"

#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Loading/LevelLoading.h"
#include "Runtime/Player/Loading/PreloadLevelOperation.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Services/RenderingServices.h"

namespace LevelLoadingDoubles
{
NORVO_IMPLEMENT_OBJECT_CLASS(LightmapSettings)
NORVO_IMPLEMENT_OBJECT_CLASS(MonoScript)
NORVO_IMPLEMENT_OBJECT_CLASS(MonoBehaviour)
} // namespace LevelLoadingDoubles
NORVO_IMPLEMENT_OBJECT_CLASS(TestRenderer)
NORVO_IMPLEMENT_OBJECT_CLASS(LoadingTestAsset)

namespace LevelLoadingDoubles
{
// The order of the TRANSFER lines is the order of the fields in the data, after those of the base
// class.
template <class TransferFunction> void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_LightmapCount);
    TRANSFER(m_LightmapsMode);
}
NORVO_IMPLEMENT_TRANSFER(LightmapSettings)

template <class TransferFunction> void MonoScript::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
NORVO_IMPLEMENT_TRANSFER(MonoScript)

template <class TransferFunction> void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Script);
}
NORVO_IMPLEMENT_TRANSFER(MonoBehaviour)

void MonoBehaviour::InitializeClass()
{
    // The handler only records the payload, so a test can see how often the message came and with
    // what value. The cast holds because the handler is registered for this class ID.
    RegisterMessageHandler(
        kClassID, Messages::kShiftLightmapIndex,
        [](Object* receiver, int, MessagePayload& payload)
        { static_cast<MonoBehaviour*>(receiver)->m_Shifts.push_back(payload.GetInt()); },
        0);
}
} // namespace LevelLoadingDoubles

template <class TransferFunction> void TestRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_LightmapIndex);
    // The index is a single byte; aligning pads the stream, so that the reference after it starts
    // on an aligned offset.
    transfer.Align();
    TRANSFER(m_Material);
}
NORVO_IMPLEMENT_TRANSFER(TestRenderer)

template <class TransferFunction> void LoadingTestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Links);
}
NORVO_IMPLEMENT_TRANSFER(LoadingTestAsset)

namespace
{
// Handed to the scene writer and to the engine alike. MonoBehaviour is the one class registered
// with a callback, which installs its message handler.
void RegisterLevelTestClasses()
{
    NORVO_REGISTER_CLASS(LightmapSettings);
    NORVO_REGISTER_CLASS(LevelLoadingDoubles::MonoScript);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(LevelLoadingDoubles::MonoBehaviour,
                                        &LevelLoadingDoubles::MonoBehaviour::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS(TestRenderer);
    NORVO_REGISTER_CLASS(LoadingTestAsset);
}

void InstallLightmapDoubles()
{
    RenderingServices& rendering = GetRenderingServices();
    rendering.lightmapCount = [](Object* settings)
    { return static_cast<LightmapSettings*>(settings)->m_LightmapCount; };
    rendering.lightmapsMode = [](Object* settings)
    { return static_cast<LightmapSettings*>(settings)->m_LightmapsMode; };
    rendering.appendLightmaps = [](Object* current, Object* loaded)
    {
        int& count = static_cast<LightmapSettings*>(current)->m_LightmapCount;
        // The cap keeps the highest map index at 253, below the values 254 and 255 that renderers
        // without a map use. Settings with 3 and 2 maps merge to 5.
        count = std::min(254, count + static_cast<LightmapSettings*>(loaded)->m_LightmapCount);
    };
    rendering.rendererLightmapIndex = [](Object* renderer)
    { return static_cast<int>(static_cast<TestRenderer*>(renderer)->m_LightmapIndex); };
    rendering.setRendererLightmapIndex = [](Object* renderer, int index)
    { static_cast<TestRenderer*>(renderer)->m_LightmapIndex = static_cast<uint8_t>(index); };
}
} // namespace

void LevelLoadingTest::SetUp()
{
    // The base sets up first; the extra classes are in place before StartWithScenes starts the
    // engine.
    PlayerEngineTest::SetUp();
    m_ExtraClasses = &RegisterLevelTestClasses;
    InstallLightmapDoubles();
}

bool LevelLoadingTest::StartWithScenes(const std::vector<std::string>& sources)
{
    SampleMainDataOptions options;
    options.registerClasses = &RegisterLevelTestClasses;
    // The names 'scene0', 'scene1' and so on label the sources; position in the list decides the
    // level index.
    for (size_t i = 0; i < sources.size(); ++i)
        options.scenes.push_back(SampleSceneSource{"scene" + std::to_string(i), sources[i]});
    std::string error;
    if (!WriteSampleMainData(m_DataFolder + "/mainData", options, &error))
    {
        // ADD_FAILURE and a return value, because an ASSERT cannot be used in a function that
        // returns bool.
        ADD_FAILURE() << error;
        return false;
    }
    return StartEngine();
}

// Matches the exact name and returns the first hit, so the names in a test's scenes should be
// unique.
Norvo::GameObject* LevelLoadingTest::FindGameObject(const std::string& name)
{
    std::vector<Object*> all;
    Object::FindObjectsOfType(ClassID::kGameObject, &all, false);
    for (Object* object : all)
        if (name == object->GetName())
            return static_cast<Norvo::GameObject*>(object);
    return nullptr;
}

int LevelLoadingTest::CountGameObjects()
{
    std::vector<Object*> all;
    Object::FindObjectsOfType(ClassID::kGameObject, &all, false);
    return static_cast<int>(all.size());
}

bool LevelLoadingTest::LoadLevelAndWait(int index, bool additive)
{
    PreloadLevelOperation* operation = LoadLevelAsync(std::string(), index, additive, false);
    if (!operation)
        return false;
    GetPreloadManager().WaitForAll();
    // Read before Release, which gives up this caller's reference; the operation may not be
    // touched after it.
    const bool done = operation->IsDone();
    operation->Release();
    return done;
}
