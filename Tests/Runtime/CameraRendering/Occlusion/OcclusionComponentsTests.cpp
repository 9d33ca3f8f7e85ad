// Occlusion areas, portals and the scene's occlusion data, bound to the renderer scene.
#include <cstring>

#include "Platform/OcclusionKit/OcclusionBaker.h"
#include "Platform/OcclusionKit/OcclusionData.h"
#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionArea.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionPortal.h"
#include "Runtime/CameraRendering/Occlusion/SceneSettings.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Describes two rooms of 10 x 4 x 10 that meet at x = 10. Both gates reach 0.1 to either side of
// that plane, so they touch both cells, and they lie apart along z (1 to 2 and 7 to 8). A caller
// passes a version other than 0 to get data that a load rejects as outdated.
OcclusionBakeInput TwoGates(uint32_t version = 0)
{
    OcclusionBakeInput input;
    input.cells = {MinMaxAABB(Vector3f(0, 0, 0), Vector3f(10, 4, 10)),
                   MinMaxAABB(Vector3f(10, 0, 0), Vector3f(20, 4, 10))};
    // No objects: gate user ids count straight from 0.
    input.portals = {{MinMaxAABB(Vector3f(9.9f, 0, 1), Vector3f(10.1f, 3, 2)), 0},
                     {MinMaxAABB(Vector3f(9.9f, 0, 7), Vector3f(10.1f, 3, 8)), 1}};
    input.version = version;
    return input;
}

// Sends the input through the full bake and load path. The byte buffer is destroyed on return, so
// the loaded data must not depend on it.
OcclusionData* Load(const OcclusionBakeInput& input)
{
    const std::vector<uint8_t> bytes = BakeOcclusionData(input);
    return LoadOcclusionData(bytes.data(), bytes.size());
}

// Tests build portals, put them with baked data into a SceneSettings and call Bind. After that,
// changes made on a portal can be seen as bits in the renderer scene's gate states.
class OcclusionComponents : public CameraTest
{
  protected:
    void TearDown() override
    {
        // The manager pointer is global, so it is cleared before the base teardown and cannot lead
        // a later test to these settings.
        SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
        CameraTest::TearDown();
    }
    // Creates a game object with a Transform and the component named by T's class string, then
    // returns that component. The object stays reachable through GetGameObject.
    template <class T> static T* MakeComponent()
    {
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Occluder", "Transform", T::GetClassStringStatic(), nullptr);
        return gameObject->QueryComponent<T>();
    }
    SceneSettings* MakeSettings(OcclusionData* data, const std::vector<OcclusionPortal*>& portals)
    {
        SceneSettings* settings = static_cast<SceneSettings*>(
            Object::Produce(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->SetOcclusionData(data);
        // Order matters: a portal's place in this list is the gate it drives once bound, so the
        // first portal gets gate 0.
        for (OcclusionPortal* portal : portals)
            settings->GetPVSPortals().push_back(portal);
        // Replaces whichever settings were current. A test that makes several ends up with the
        // last one as the manager and must set another back itself.
        SetManagerPtrInContext(ManagerContext::kSceneSettings, settings);
        return settings;
    }
    // The scene binds the level's data as it would before a camera renders.
    static void Bind()
    {
        // The notification comes first so that the rebuild sees the data as changed and binds it.
        // MakeSettings alone does not bind anything.
        GetRendererScene().NotifyOcclusionDataChanged();
        GetRendererScene().RebuildIfNeeded();
    }
    // Gate states are packed 32 to a word, so gate 33 would be bit 1 of word 1. Without bound data
    // there are no bits, and the answer is false just as for a closed gate; tests that need to
    // tell these apart check the pointer.
    static bool GateOpen(int gate)
    {
        const uint32_t* bits = GetRendererScene().GetGateStates();
        return bits && (bits[gate / 32] >> (gate % 32) & 1u);
    }
};
} // namespace

TEST_F(OcclusionComponents, NewComponentsHaveTheirDefaults)
{
    OcclusionPortal* portal = MakeComponent<OcclusionPortal>();
    EXPECT_TRUE(portal->GetOpen());
    EXPECT_EQ(portal->GetCenter(), Vector3f(0, 0, 0));
    EXPECT_EQ(portal->GetSize(), Vector3f(1, 1, 1));
    // -1 marks a portal that is not bound to a gate. Binding replaces it with the portal's place
    // in the settings' list.
    EXPECT_EQ(portal->GetPortalIndex(), -1);
    OcclusionArea* area = MakeComponent<OcclusionArea>();
    EXPECT_TRUE(area->IsViewVolume());
    EXPECT_EQ(area->GetSize(), Vector3f(1, 1, 1));
    EXPECT_EQ(area->GetCenter(), Vector3f(0, 0, 0));
}

// Each changed value differs from the defaults, so a copy can only show it if the field was both
// written and read.
TEST_F(OcclusionComponents, ComponentsKeepTheirFieldsThroughTheirTransfer)
{
    OcclusionPortal* portal = MakeComponent<OcclusionPortal>();
    portal->SetOpen(false);
    portal->SetCenter(Vector3f(1, 2, 3));
    portal->SetSize(Vector3f(4, 5, 6));
    OcclusionArea* area = MakeComponent<OcclusionArea>();
    area->SetCenter(Vector3f(7, 8, 9));
    area->SetViewVolume(false);
    std::vector<uint8_t> portalBytes, areaBytes;
    WriteObjectToVector(*portal, portalBytes);
    WriteObjectToVector(*area, areaBytes);
    // The copies are fresh components with default values; reading overwrites those in place.
    OcclusionPortal* portalCopy = MakeComponent<OcclusionPortal>();
    OcclusionArea* areaCopy = MakeComponent<OcclusionArea>();
    ReadObjectFromVector(*portalCopy, portalBytes);
    ReadObjectFromVector(*areaCopy, areaBytes);
    EXPECT_FALSE(portalCopy->GetOpen());
    EXPECT_EQ(portalCopy->GetCenter(), Vector3f(1, 2, 3));
    EXPECT_EQ(portalCopy->GetSize(), Vector3f(4, 5, 6));
    EXPECT_EQ(areaCopy->GetCenter(), Vector3f(7, 8, 9));
    EXPECT_FALSE(areaCopy->IsViewVolume());
}

TEST_F(OcclusionComponents, ABoundPortalOpensAndClosesItsGate)
{
    OcclusionPortal* first = MakeComponent<OcclusionPortal>();
    OcclusionPortal* second = MakeComponent<OcclusionPortal>();
    // Closed before binding, so the test also shows that Bind takes over the state a portal
    // already has.
    second->SetOpen(false);
    MakeSettings(Load(TwoGates()), {first, second});
    Bind();
    ASSERT_NE(GetRendererScene().GetOcclusionQuery(), nullptr);
    EXPECT_EQ(first->GetPortalIndex(), 0);
    EXPECT_EQ(second->GetPortalIndex(), 1);
    EXPECT_TRUE(GateOpen(0));
    EXPECT_FALSE(GateOpen(1)) << "bound closed";

    // No further Bind is needed: once bound, SetOpen changes the gate bit at once.
    first->SetOpen(false);
    EXPECT_FALSE(GateOpen(0));
    first->SetOpen(true);
    EXPECT_TRUE(GateOpen(0));

    // Deactivation opens the gate without touching the portal's own flag. That flag is what lets
    // reactivation close the gate again.
    second->GetGameObject()->SetActive(false);
    EXPECT_TRUE(GateOpen(1)) << "a deactivated portal never blocks";
    EXPECT_FALSE(second->GetOpen());
    second->GetGameObject()->SetActive(true);
    EXPECT_FALSE(GateOpen(1)) << "reactivated, the closed portal blocks again";
}

// An unbound portal has no gate to update, so SetOpen must skip the renderer scene without an
// error. The flag is kept for a later binding.
TEST_F(OcclusionComponents, APortalWithoutDataOnlyKeepsItsFlag)
{
    OcclusionPortal* portal = MakeComponent<OcclusionPortal>();
    LogCapture log;
    portal->SetOpen(false);
    EXPECT_FALSE(portal->GetOpen());
    EXPECT_EQ(GetRendererScene().GetGateStates(), nullptr);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(OcclusionComponents, AGateWhosePortalIsGoneStaysOpenAndABadIndexIsRefused)
{
    OcclusionPortal* portal = MakeComponent<OcclusionPortal>();
    portal->SetOpen(false);
    SceneSettings* settings = MakeSettings(Load(TwoGates()), {portal});
    // Added before Bind, so the list has two entries for two gates but the second refers to
    // nothing. With no portal to close it, gate 1 stays open.
    settings->GetPVSPortals().push_back(PPtr<OcclusionPortal>()); // the second gate's portal is missing
    Bind();
    EXPECT_FALSE(GateOpen(0));
    EXPECT_TRUE(GateOpen(1));

    LogCapture log;
    // Valid gates are 0 and 1, so 2 is the first index past the end and -1 is the unbound marker.
    // Each call logs one error and leaves the gates as they were.
    GetRendererScene().SetPortalOpen(2, false);
    GetRendererScene().SetPortalOpen(-1, false);
    EXPECT_EQ(log.CountContaining("Invalid portal index"), 2u);
    EXPECT_TRUE(GateOpen(1));
}

TEST_F(OcclusionComponents, SceneSettingsWriteTheirDataAndReadItBack)
{
    OcclusionPortal* portal = MakeComponent<OcclusionPortal>();
    SceneSettings* settings = MakeSettings(Load(TwoGates()), {portal});
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*settings, bytes);
    SceneSettings* copy =
        static_cast<SceneSettings*>(Object::Produce(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromVector(*copy, bytes);
    // Must be an ASSERT, because the following checks dereference the data.
    ASSERT_NE(copy->GetOcclusionData(), nullptr);
    EXPECT_EQ(GetOcclusionGateCount(*copy->GetOcclusionData()), 2);
    EXPECT_EQ(copy->GetOcclusionDataSize(), 0);
    ASSERT_EQ(copy->GetPVSPortals().size(), 1u);
    // The portal is stored as a reference, so the copy names the same instance instead of getting
    // a portal of its own.
    EXPECT_EQ(copy->GetPVSPortals()[0].GetInstanceID(), portal->GetInstanceID());
    const std::vector<uint8_t> baked = BakeOcclusionData(TwoGates());
    // The reloaded data would be written again at the size of a fresh bake, so nothing was lost or
    // added on the way.
    EXPECT_EQ(GetOcclusionDataSerializedSize(*copy->GetOcclusionData()), baked.size());
}

TEST_F(OcclusionComponents, DataThatCannotBeUsedLoadsAsNoneAndSaysWhy)
{
    SceneSettings* empty = MakeSettings(nullptr, {MakeComponent<OcclusionPortal>()});
    std::vector<uint8_t> emptyBytes;
    WriteObjectToVector(*empty, emptyBytes);
    // Starts at 1 so that the expected 0 has to come from the written bytes.
    uint32_t written = 1;
    std::memcpy(&written, emptyBytes.data(), 4);
    EXPECT_EQ(written, 0u) << "a manager without data writes an empty block";
    // Outdated data as an older bake wrote it.
    SceneSettings* old = MakeSettings(Load(TwoGates(1)), {});
    std::vector<uint8_t> oldBytes;
    WriteObjectToVector(*old, oldBytes);

    // A damaged block: the bake of the two gates with its cell count raised. The manager's own part
    // has no fields, so the block's byte count comes first, then its magic and version.
    SceneSettings* good = MakeSettings(Load(TwoGates()), {});
    std::vector<uint8_t> damagedBytes;
    WriteObjectToVector(*good, damagedBytes);
    // Skips 4 bytes of block size and 8 of magic and version to reach the cell count. Writing 0x7f
    // makes it 127 instead of 2, far more cells than the block has bytes for.
    damagedBytes[4 + 8] = 0x7f;

    // The entries refer to the byte vectors above instead of copying them. The portal count is the
    // number each manager was written with, so the empty case also shows that the portal list is
    // still read after a block without data.
    const struct
    {
        const char* name;
        const std::vector<uint8_t>& bytes;
        const char* message;
        size_t portals;
    } cases[] = {
        {"empty", emptyBytes, nullptr, 1},
        {"outdated", oldBytes,
         "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.", 0},
        {"damaged", damagedBytes, "The scene's occlusion data could not be loaded (occlusion data of the wrong size)",
         0},
    };
    for (const auto& c : cases)
    {
        SceneSettings* copy = static_cast<SceneSettings*>(
            Object::Produce(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Starts after the object is made, so the log holds just the messages of the read. For the
        // empty case there must be none, as having no data is not an error.
        LogCapture log;
        ReadObjectFromVector(*copy, c.bytes);
        EXPECT_EQ(copy->GetOcclusionData(), nullptr) << c.name;
        EXPECT_EQ(copy->GetPVSPortals().size(), c.portals) << c.name;
        // A null message means silence is expected; otherwise the reason has to appear in the log.
        if (c.message)
            EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << log.All();
        else
            EXPECT_EQ(log.Count(), 0u) << c.name;
    }
}

TEST_F(OcclusionComponents, OnlyTheBoundSceneSettingsUnbindWhenDestroyed)
{
    SceneSettings* bound = MakeSettings(Load(TwoGates()), {MakeComponent<OcclusionPortal>()});
    Bind();
    ASSERT_EQ(GetRendererScene().GetOcclusionData(), bound->GetOcclusionData());
    // There is no Bind after this, so the renderer scene still uses the first settings' data
    // although MakeSettings has made these the manager. The next line undoes that change.
    SceneSettings* other = MakeSettings(Load(TwoGates()), {});
    SetManagerPtrInContext(ManagerContext::kSceneSettings, bound);
    DestroySingleObject(other);
    EXPECT_NE(GetRendererScene().GetOcclusionQuery(), nullptr) << "another scene's manager leaves the binding alone";
    // The manager pointer is already null when the bound settings are destroyed, so the unbinding
    // cannot rely on it. It has to follow from the scene still using these settings' data;
    // otherwise the scene would keep pointing at it.
    SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
    DestroySingleObject(bound);
    EXPECT_EQ(GetRendererScene().GetOcclusionQuery(), nullptr);
    EXPECT_EQ(GetRendererScene().GetOcclusionData(), nullptr);
}
