/*
 * Exercises the life of the manager context on the fake settings file: looking up slot classes,
 * preloading, the full player load, validation, rebinding after a scene load and destroying the
 * level managers. The slots fall into global ones, filled from the file or from code, and level
 * ones, which stay empty until a rebind. Results are read from which slots are bound, from the
 * sign and value of instance ids, and from the counters the fixture's hooks keep. The fixture
 * resets that state for each test, so a test builds its own file contents before loading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ManagerLoading.h"
#include "Runtime/Objects/Managers/TagManager.h"
#include "Runtime/Objects/Managers/Tags.h"
#include "Tests/Runtime/Objects/Managers/ManagerTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class ManagersLoading : public ManagerTest
{
};

TEST_F(ManagersLoading, ContextLooksUpSlotClassesAndLeavesUnregisteredOnesOut)
{
    const ManagerContext& context = GetManagerContext();
    // The index is the slot: 0 to 16 are global, 17 to 21 belong to the level. Slot 19 expects -1
    // because the fixture registers no class for it.
    const int expected[ManagerContext::kManagerCount] = {129, 13,  78,  11,  94,  116, 30, 5,   98, 55,  141,
                                                         47,  147, 149, 155, 126, 19,  29, 104, -1, 157, 196};
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        EXPECT_EQ(context.m_ManagerClassIDs[slot], expected[slot]) << "slot " << slot;
        // Looking up a slot's class neither creates nor binds a manager.
        EXPECT_FALSE(ManagerContextHasManager(slot));
    }
}

TEST_F(ManagersLoading, PreloadBindsTheFiveSettingsManagers)
{
    FillFileWithGlobalManagers();
    EXPECT_EQ(PreloadGlobalManagers("mainData"), "");

    // Listed in ascending order for the membership check below; this is not the order in which
    // they are loaded.
    const int preloaded[] = {0, 1, 6, 10, 11};
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        const bool expectBound = std::count(std::begin(preloaded), std::end(preloaded), slot) != 0;
        ASSERT_EQ(ManagerContextHasManager(slot), expectBound) << "slot " << slot;
        if (expectBound)
        {
            // The id proves which file entry was bound: slot 6 must hold id 14, since the fixture
            // numbers entries 2 * (slot + 1).
            EXPECT_EQ(GetManagerFromContext(slot).GetInstanceID(), 2 * (slot + 1));
        }
    }
    EXPECT_EQ(FakeSettingsFile::reads, 5);
}

TEST_F(ManagersLoading, PreloadNamesTheFirstMissingManagerBySlotAndPosition)
{
    // The text holds both the slot and the position in the preload order. The two differ: slot 10
    // is at position 2, slot 11 at position 4.
    struct Case
    {
        int missingClassID;
        const char* text;
    };
    const Case cases[] = {
        {141, "Could..... not preload global game manager #10   i=2"},
        {129, "Could..... not preload global game manager #0   i=0"},
        {47, "Could..... not preload global game manager #11   i=4"},
    };
    for (const Case& c : cases)
    {
        // Filling appends to the list, so without this the class left out would still be present
        // from the previous case.
        FakeSettingsFile::objects.clear();
        FillFileWithGlobalManagers(c.missingClassID);
        EXPECT_EQ(PreloadGlobalManagers("mainData"), c.text);
    }
    // An unknown file lists nothing.
    EXPECT_EQ(PreloadGlobalManagers("elsewhere"), "Could..... not preload global game manager #0   i=0");
}

TEST_F(ManagersLoading, PlayerLoadCreatesMissingManagersFromCodeAndMovesTheCountersOut)
{
    // The tag manager is not among the five preloaded managers, so its absence does not stop the
    // preload and shows up only in the player load.
    FillFileWithGlobalManagers(TagManager::kClassID);
    ASSERT_EQ(PreloadGlobalManagers("mainData"), "");
    ASSERT_EQ(FakeSettingsFile::reads, 5);

    LogCapture log;
    // Of the 17 global slots one has no file entry, which leaves 16 reads in total: five from the
    // preload above and eleven from this call.
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "");
    EXPECT_TRUE(log.Contains("Loading manager failed, creating from code 78"));
    EXPECT_EQ(log.CountContaining("Loading manager failed"), 1u);

    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
        EXPECT_TRUE(ManagerContextHasManager(slot)) << "slot " << slot;
    // Level managers belong to a scene, so this load leaves their slots empty.
    for (int slot = ManagerContext::kGlobalManagerCount; slot < ManagerContext::kManagerCount; ++slot)
        EXPECT_FALSE(ManagerContextHasManager(slot)) << "slot " << slot;

    // The preloaded five are found again, not read twice; the tag manager made from code holds nothing.
    EXPECT_EQ(FakeSettingsFile::reads, 16);
    Object& tags = GetManagerFromContext(ManagerContext::kTagManager);
    // A negative id marks an object made at run time instead of read from the file.
    EXPECT_LT(tags.GetInstanceID(), 0);
    EXPECT_STREQ(tags.GetName(), "TagManager");
    // Setup empties the tag tables, and a tag manager made from code does not register even the
    // builtin tags.
    EXPECT_EQ(TagFromName("Untagged"), -1);

    EXPECT_EQ(FakeSettingsFile::reservedFileIDs, 10000);
    Object* next = Make(GetManagerContext().m_ManagerClassIDs[ManagerContext::kSceneSettings]);
    // The load also moves the run-time counter past the reserved range, so the next object made
    // gets an id below -10000.
    EXPECT_EQ(next->GetInstanceID(), -10002);
}

TEST_F(ManagersLoading, ValidationReportsMissingAndDuplicatedGlobalManagers)
{
    FillFileWithGlobalManagers();
    ASSERT_EQ(PlayerLoadGlobalManagers("mainData"), "");

    // An extra instance of a class that already fills a slot; making it does not touch the binding
    // until validation counts the instances.
    Object* secondTime = Make(5);
    // Destroying the bound object leaves no instance of the class at all, which is the "Missing"
    // case.
    DestroySingleObject(&GetManagerFromContext(ManagerContext::kInputManager));
    // Two render settings are tolerated silently: level slots are never reported.
    Make(104);
    Make(104);

    std::string error;
    // The problems are joined into one string in slot order: the input manager (slot 1) comes
    // before the time manager (slot 7).
    ValidateGlobalManagers(error);
    EXPECT_EQ(error, " Missing InputManager Too many instances of TimeManager");
    // Validation rebinds as it counts: a slot is filled only when exactly one instance exists, so
    // the duplicated time manager loses its binding although both objects are alive.
    EXPECT_FALSE(ManagerContextHasManager(ManagerContext::kTimeManager));
    EXPECT_FALSE(ManagerContextHasManager(ManagerContext::kInputManager));
    EXPECT_FALSE(ManagerContextHasManager(ManagerContext::kRenderSettings));
    EXPECT_TRUE(ManagerContextHasManager(ManagerContext::kTagManager));

    // Loading again reads the input manager back from the file, but the duplicate stops start-up, and
    // the file ids are not reserved.
    FakeSettingsFile::reservedFileIDs = 0;
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "PlayerLoadGlobalManagers:  Too many instances of TimeManager\n");
    EXPECT_TRUE(ManagerContextHasManager(ManagerContext::kInputManager));
    EXPECT_EQ(FakeSettingsFile::reservedFileIDs, 0);
    // One time manager is left after this, so the same load now succeeds without any other repair.
    DestroySingleObject(secondTime);
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "");
}

TEST_F(ManagersLoading, RebindAwakensLoadedManagersAndBindsEverySlot)
{
    FillFileWithGlobalManagers();
    ASSERT_EQ(PlayerLoadGlobalManagers("mainData"), "");

    // The scene brought two scene settings and a lightmap manager, but no render settings.
    FakeManager* sceneA = static_cast<FakeManager*>(Make(29));
    FakeManager* sceneB = static_cast<FakeManager*>(Make(29));
    FakeManager* lightmaps = static_cast<FakeManager*>(Make(157));
    // The queue holds the loaded objects that still wait for their awake call; the two scene
    // settings are left out of it.
    std::vector<Object*> awakeQueue = {lightmaps};

    LogCapture log;
    RebindManagersAfterLoad(&awakeQueue);
    EXPECT_TRUE(awakeQueue.empty());
    // Exactly one entry means one awakening, by the rebind: producing the object in Make does not
    // awaken it.
    EXPECT_EQ(lightmaps->m_AwakeModes, (std::vector<int>{kDidLoadThreaded}));
    EXPECT_TRUE(log.Contains("Multiple managers are loaded of type: SceneSettings"));

    // The halo slot has no registered class, so there is nothing to find or to create for it.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        EXPECT_EQ(ManagerContextHasManager(slot), slot != ManagerContext::kHaloManager) << "slot " << slot;
    // Of several instances the one with the lowest address is bound. The allocator decides which
    // that is, so the expectation is computed from the pointers.
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kSceneSettings), std::min<Object*>(sceneA, sceneB));
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kLightmapSettings), lightmaps);

    // The missing one was made from code with default values.
    FakeManager* render = static_cast<FakeManager*>(GetManagerPtrFromContext(ManagerContext::kRenderSettings));
    EXPECT_LT(render->GetInstanceID(), 0);
    // The manager made from code is awakened once too, but with the default mode, as it was not
    // loaded.
    EXPECT_EQ(render->m_AwakeModes, (std::vector<int>{kDefaultAwakeFromLoad}));
}

TEST_F(ManagersLoading, DestroyingLevelManagersClearsOnlyTheLevelSlots)
{
    FillFileWithGlobalManagers();
    ASSERT_EQ(PlayerLoadGlobalManagers("mainData"), "");
    // A null queue is accepted: there is nothing to awaken, and the empty level slots are filled
    // from code.
    RebindManagersAfterLoad(nullptr);

    std::vector<int> levelIDs;
    CollectLevelManagerIDs(levelIDs);
    // Five level slots less the halo slot, which stays empty.
    ASSERT_EQ(levelIDs.size(), 4u);

    DestroyLevelManagers();
    // The check goes through the ids gathered beforehand, because pointers to the destroyed
    // managers would dangle.
    for (int id : levelIDs)
        EXPECT_EQ(Object::IDToPointer(id), nullptr);
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        EXPECT_EQ(ManagerContextHasManager(slot), slot < ManagerContext::kGlobalManagerCount) << "slot " << slot;

    // Destroying a global manager unbinds its slot at once.
    DestroySingleObject(&GetManagerFromContext(ManagerContext::kDelayedCallManager));
    EXPECT_FALSE(ManagerContextHasManager(ManagerContext::kDelayedCallManager));
}

TEST_F(ManagersLoading, ManagerNamesAreTheirClassNames)
{
    EXPECT_STREQ(Make(5)->GetName(), "TimeManager");
    EXPECT_STREQ(Make(104)->GetName(), "RenderSettings");
    EXPECT_STREQ(Make(DelayedCallManager::kClassID)->GetName(), "DelayedCallManager");
}
} // namespace
