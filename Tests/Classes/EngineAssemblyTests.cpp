/*
 * Installs the engine's service and hook tables, checks that a reset empties them, and looks up
 * classes that the full registration should bring. The tables are shared by the whole process and
 * reached through getters, so a slot written in one test stays visible to the next until
 * ResetEngineServices runs; the fixture therefore resets after each test. The tests that register
 * classes also rebuild the Object class table, in the order StaticDestroy, StaticInitialize,
 * registration, InitializeAllClasses, and take it down with CleanupAllClasses before
 * StaticDestroy.
 */
#include <gtest/gtest.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Streams/WebStreamHooks.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/Mono/ScriptClasses/MonoClasses.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Managers/ManagerLoading.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/SceneHooks.h"
#include "Runtime/Objects/Transform/RectTransformHooks.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/PlatformIOS/PlatformShellHooks.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Services/AudioServices.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Player/Services/LoadingServices.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Settings/PlayerSettingsHooks.h"
#include "Runtime/Player/Settings/QualitySettingsHooks.h"
#include "Runtime/Player/Startup/PlayerState.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
// Stands in for a service with no arguments and no result. Its address is not null, so a slot
// holding it counts as set until the reset clears it.
void Nothing() {}

// Whether each table the assembly fills has its slots, read through the tables' own getters.
struct InstalledSlots
{
    // Printed when an expectation fails, since the loops would otherwise report the same source
    // line for every row.
    const char* table;
    // Reads the slot at the moment of the call and caches nothing, so one row can be asked before
    // the install, after it and after the reset.
    bool (*isSet)();
};

// A row samples one slot and does not prove that the rest of its table is filled. Several rows may
// read one table: the scripting services appear under start, stop, destruction state and heap
// walk, four slots that could be filled separately. A table newly filled by the install needs a
// row here to be covered by the first test.
const InstalledSlots kInstalled[] = {
    {"scripting start", [] { return GetScriptingServices().initialize != nullptr; }},
    {"scripting stop", [] { return GetScriptingServices().shutdown != nullptr; }},
    {"class registration", [] { return GetClassRegistrationHooks().registerBuiltinClasses != nullptr; }},
    {"module registration", [] { return GetClassRegistrationHooks().registerBuiltinModules != nullptr; }},
    {"persistent manager", [] { return GetPersistentManagerHooks().readObject != nullptr; }},
    {"manager loading", [] { return GetManagerLoadingHooks().listFileObjects != nullptr; }},
    {"transform hierarchy", [] { return GetTransformHierarchyHooks().getChildCount != nullptr; }},
    {"component conflicts", [] { return GetComponentRuleHooks().getConflictingComponents != nullptr; }},
    {"checked destruction", [] { return GetManagerLoadingHooks().destroyObjectWithChecks != nullptr; }},
    {"script destruction state", [] { return GetScriptingServices().isBehaviourBeingDestroyed != nullptr; }},
    {"managed heap walk", [] { return GetScriptingServices().beginManagedHeapWalk != nullptr; }},
    {"scripting runtime interface", [] { return GetScriptingRuntimeInterface().newGCHandle != nullptr; }},
    {"camera rendering", [] { return GetRenderingServices().renderCameras != nullptr; }},
    {"mesh buffers", [] { return GetMeshDeviceServices().createVBO != nullptr; }},
    {"sprite mesh generator", [] { return GetTexturesTextServices().generateSpriteShape != nullptr; }},
    {"default modules", [] { return GetClassRegistrationHooks().registerBuiltinModules != nullptr; }},
    {"audio", [] { return GetAudioServices().setPaused != nullptr; }},
};

// The reset sits in TearDown because a failed ASSERT returns from the test body early and would
// skip a reset written at its end.
class EngineAssembly : public ::testing::Test
{
  protected:
    void TearDown() override { ResetEngineServices(); }
};
} // namespace

TEST_F(EngineAssembly, InstallFillsTheTablesAndResetEmptiesThem)
{
    // Earlier tests in the same process may have installed services, so the "before install" loop
    // needs a known empty start.
    ResetEngineServices();
    for (const InstalledSlots& slot : kInstalled)
        EXPECT_FALSE(slot.isSet()) << slot.table << " before install";
    // The same rows must now flip from unset to set, which shows that the install filled them and
    // that they were not merely left over.
    InstallEngineServices();
    for (const InstalledSlots& slot : kInstalled)
        EXPECT_TRUE(slot.isSet()) << slot.table;
    ResetEngineServices();
    // The reset has to write null into the slots; putting back some default function would fail
    // here.
    for (const InstalledSlots& slot : kInstalled)
        EXPECT_FALSE(slot.isSet()) << slot.table << " after reset";
}

// A double left in any table, or state left by a run, would leak into the next test or run.
TEST_F(EngineAssembly, ResetClearsDoublesAndStateOfEveryLibrary)
{
    // The doubles go in over a completed install, so some of them, such as renderCameras, replace
    // a function that the install had put there. The reset must clear both kinds alike.
    InstallEngineServices();
    GetGraphicsServices().present = &Nothing;
    GetScreenServices().create = &Nothing;
    GetRenderingServices().renderCameras = &Nothing;
    GetGUIServices().repaint = &Nothing;
    GetAudioServices().update = &Nothing;
    GetShellServices().deliverPlatformEvents = &Nothing;
    GetLoadingServices().preloadUpdateFrame = &Nothing;
    GetPlayerLoopHooks().physicsFixedStep = &Nothing;
    // These hooks are handed over as a whole struct through a setter, unlike the tables above,
    // whose slots are written through a reference from the getter. The lambdas capture nothing.
    RectTransformHooks rect;
    rect.setAnchoredPosition = [](Transform&, float, float) {};
    SetRectTransformHooks(rect);
    ComponentRuleHooks rules;
    rules.getScriptExecutionOrder = [](Norvo::Component*) { return 1; };
    SetComponentRuleHooks(rules);
    QualitySettingsHooks quality;
    quality.setLODBias = [](float) {};
    SetQualitySettingsHooks(quality);
    ScreenResolutionHooks resolution;
    resolution.requestResolution = [](int, int, bool, int) {};
    SetScreenResolutionHooks(resolution);
    PlayerSettingsHooks settings;
    settings.hasGfxDevice = [] { return true; };
    SetPlayerSettingsHooks(settings);
    // Static because the registry is passed by address: the pointer is still installed when the
    // reset runs, and a static object outlives this test body as well.
    static const WebStreamFileRegistry registry = {};
    SetWebStreamFileRegistry(&registry);
    // From here on the leftovers are values and objects instead of function pointers: the pause
    // state, base path, graphics capabilities, render manager and 2D physics module. A reset that
    // walked only the tables would miss them.
    GetPlayerState().pauseState = kPlayerPaused;
    SetBasePath("/tmp/norvo-assembly");
    GetGraphicsCapsGLES().isPowerVR = true;
    GetRenderManager().SetWindowRect(Rectf(0, 0, 64, 64));
    InitializePhysics2DModule();

    ResetEngineServices();
    // The window rectangle above was set on a render manager, so one existed; the reset must leave
    // none behind.
    EXPECT_FALSE(IsRenderManager());

    EXPECT_EQ(GetGraphicsServices().present, nullptr);
    EXPECT_EQ(GetScreenServices().create, nullptr);
    // Null is expected although the install had filled this slot: the reset removes the double
    // without restoring the installed function.
    EXPECT_EQ(GetRenderingServices().renderCameras, nullptr);
    EXPECT_EQ(GetGUIServices().repaint, nullptr);
    EXPECT_EQ(GetAudioServices().update, nullptr);
    EXPECT_EQ(GetShellServices().deliverPlatformEvents, nullptr);
    EXPECT_EQ(GetLoadingServices().preloadUpdateFrame, nullptr);
    EXPECT_EQ(GetPlayerLoopHooks().physicsFixedStep, nullptr);
    EXPECT_EQ(GetRectTransformHooks().setAnchoredPosition, nullptr);
    EXPECT_EQ(GetComponentRuleHooks().getScriptExecutionOrder, nullptr);
    EXPECT_EQ(GetQualitySettingsHooks().setLODBias, nullptr);
    EXPECT_EQ(GetScreenResolutionHooks().requestResolution, nullptr);
    EXPECT_EQ(GetPlayerSettingsHooks().hasGfxDevice, nullptr);
    EXPECT_EQ(GetWebStreamFileRegistry(), nullptr);
    // State goes back to its starting value: running instead of paused, an empty path, and a
    // cleared capability flag.
    EXPECT_EQ(GetPlayerState().pauseState, kPlayerRunning);
    EXPECT_EQ(GetBasePath(), "");
    EXPECT_FALSE(GetGraphicsCapsGLES().isPowerVR);
    // Both the module's interface and its world must be gone, so that a later
    // InitializePhysics2DModule starts from nothing.
    EXPECT_EQ(GetIPhysics2D(), nullptr);
    EXPECT_EQ(GetPhysics2DWorld(), nullptr);
}

// The player's registration knows the shader assets that data may hold: compute shaders always, program
// text assets once the scripting classes (their text-asset base) are registered.
TEST_F(EngineAssembly, TheShaderAssetClassesAreRegistered)
{
    ResetEngineServices();
    InstallEngineServices();
    // Dropping and recreating the class table keeps registrations of earlier tests from satisfying
    // the lookups below.
    Object::StaticDestroy();
    Object::StaticInitialize();
    RegisterAllClasses();
    RegisterMonoClasses();
    // Runs after both registrations, so that the classes of each are in the table when it is
    // initialized and base links such as CGProgram to TextAsset can be checked.
    Object::InitializeAllClasses();
    const struct
    {
        int classID;
        int baseID;
        const char* name;
    } kClasses[] = {{ClassID::kComputeShader, ClassID::kNamedObject, "ComputeShader"},
                    {ClassID::kCGProgram, ClassID::kTextAsset, "CGProgram"}};
    for (const auto& expected : kClasses)
    {
        const ClassInfo* info = Object::GetClassInfo(expected.classID);
        // An ASSERT, because the next lines read through the pointer; the same holds for the base
        // below.
        ASSERT_NE(info, nullptr) << expected.name;
        EXPECT_EQ(info->name, expected.name);
        ASSERT_NE(info->base, nullptr);
        EXPECT_EQ(info->base->classID, expected.baseID);
        // Making an instance goes further than the lookup: a class can be known by its ID and
        // still have no way to be created. The object is destroyed in the same pass, before the
        // class table goes away.
        Object* produced = Object::Produce(expected.classID, 0, kMemBaseObject, kCreateObjectDefault);
        ASSERT_NE(produced, nullptr) << expected.name;
        DestroySingleObject(produced);
    }
    Object::CleanupAllClasses();
    Object::StaticDestroy();
}

// The default modules: the audio module registers its classes (the audio manager first) and its
// interface, which the reset clears.
TEST_F(EngineAssembly, AudioModuleIsTheDefaultModule)
{
    // The install comes before the registration because the hooks that register the built-in
    // classes and modules are among the slots it fills.
    InstallEngineServices();
    Object::StaticDestroy();
    Object::StaticInitialize();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    EXPECT_NE(GetIAudio(), nullptr);
    EXPECT_NE(Object::GetClassInfo(ClassID::kAudioManager), nullptr);
    EXPECT_NE(Object::GetClassInfo(ClassID::kAudioFilter), nullptr);
    EXPECT_NE(Object::GetClassInfo(ClassID::kWebCamTexture), nullptr);
    GetAudioServices().setPaused(true); // without an audio manager nothing happens
    Object::CleanupAllClasses();
    // Called here and not left to TearDown so that its effect on the audio interface can be
    // checked; TearDown then resets a second time.
    ResetEngineServices();
    EXPECT_EQ(GetIAudio(), nullptr);
    Object::StaticDestroy();
}
