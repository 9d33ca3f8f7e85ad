// Every slot of every service table is filled by the assembly point, so the player gets each feature a
// test has seen. A table is a struct of function pointers; the walk reads it pointer by pointer, so a slot
// added later is checked without this file changing. A slot may stay empty only when it is on kMayStayEmpty
// with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "Classes/EngineAssembly.h"
#include "Runtime/Bindings/KeyboardBindingServices.h"
#include "Runtime/Bindings/MediaBindingServices.h"
#include "Runtime/CameraRendering/CameraComponentHooks.h"
#include "Runtime/Canvas/CanvasScriptingHooks.h"
#include "Runtime/Foundation/Math/BoolPreferences.h"
#include "Runtime/Foundation/Streams/WebStreamHooks.h"
#include "Runtime/Foundation/Utility/UserAuthorizationManager.h"
#include "Runtime/GfxDevices/GLES/GLESShellServices.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/IMGUI/GUIScriptingHooks.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerLoading.h"
#include "Runtime/Objects/Scene/SceneHooks.h"
#include "Runtime/Objects/Transform/CloneObject.h"
#include "Runtime/Objects/Transform/RectTransformHooks.h"
#include "Runtime/Physics3D/Physics3DScriptingHooks.h"
#include "Runtime/PlatformIOS/PendingPlatformEvents.h"
#include "Runtime/PlatformIOS/PlatformShellHooks.h"
#include "Runtime/Player/Caching/AsyncCachedNorvoWebStream.h"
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
#include "Runtime/Player/WWW/WWW.h"
#include "Runtime/Sound/Video/CameraCaptureServices.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
// One table as the walk sees it: its name, where it lies now and how many pointer slots it has.
struct TableView
{
    std::string name;
    const void* table; // null: the library has not installed the table at all
    // Comes from the table's type, not from an instance, so it is known even when table is null.
    size_t slotCount;
};

// Strips the type from a table so that tables of different types fit in one list. With 8-byte
// pointers, a table of five function pointers is 40 bytes and gives five slots. The view does not
// own the table; it points at the live one, so a later change to a slot is seen through it.
template <class Table> TableView View(const char* name, const Table* table)
{
    // The walk copies slots out with memcpy, which is defined only for trivially copyable types; a
    // std::function member, for instance, would stop the build here.
    static_assert(std::is_trivially_copyable<Table>::value, "a service table holds only function pointers");
    // Keeps the division below exact, so no trailing bytes are left out of the walk.
    static_assert(sizeof(Table) % sizeof(void*) == 0, "a service table holds only function pointers");
    return {name, table, sizeof(Table) / sizeof(void*)};
}

// The type's spelling becomes the name, just as in NORVO_SLOT, and the two are matched as text.
// Naming the template argument also makes the build fail if the accessor returns an unrelated
// table type.
#define NORVO_TABLE(Table, expression) View<Table>(#Table, expression)

// Read after InstallEngineServices, every table of every library.
std::vector<TableView> AllTables()
{
    // Accessors written with & return a reference to a table that is there; those without it
    // return a pointer that may be null. New slots in a listed table are picked up by themselves,
    // but a new table has to be added here by hand.
    return {
        NORVO_TABLE(PreferenceStringHooks, &GetPreferenceStringHooks()),
        NORVO_TABLE(UserAuthorizationHooks, &GetUserAuthorizationHooks()),
        NORVO_TABLE(WebStreamFileRegistry, GetWebStreamFileRegistry()),
        NORVO_TABLE(WebStreamDiskCacheFactory, GetWebStreamDiskCacheFactory()),
        NORVO_TABLE(ClassRegistrationHooks, &GetClassRegistrationHooks()),
        NORVO_TABLE(PersistentManagerHooks, &GetPersistentManagerHooks()),
        NORVO_TABLE(ScriptingRuntimeInterface, &GetScriptingRuntimeInterface()),
        NORVO_TABLE(ManagerLoadingHooks, &GetManagerLoadingHooks()),
        NORVO_TABLE(DelayedCallTimeSource, &GetDelayedCallTimeSource()),
        NORVO_TABLE(TransformHierarchyHooks, &GetTransformHierarchyHooks()),
        NORVO_TABLE(ComponentRuleHooks, &GetComponentRuleHooks()),
        NORVO_TABLE(CloneHooks, &GetCloneHooks()),
        NORVO_TABLE(RectTransformHooks, &GetRectTransformHooks()),
        NORVO_TABLE(QualitySettingsHooks, &GetQualitySettingsHooks()),
        NORVO_TABLE(ScreenResolutionHooks, &GetScreenResolutionHooks()),
        NORVO_TABLE(PlayerSettingsHooks, &GetPlayerSettingsHooks()),
        NORVO_TABLE(CachedBundleHooks, GetCachedBundleHooks()),
        NORVO_TABLE(PlayerLoopHooks, &GetPlayerLoopHooks()),
        NORVO_TABLE(GraphicsServices, &GetGraphicsServices()),
        NORVO_TABLE(ScreenServices, &GetScreenServices()),
        NORVO_TABLE(RenderingServices, &GetRenderingServices()),
        NORVO_TABLE(GUIServices, &GetGUIServices()),
        NORVO_TABLE(AudioServices, &GetAudioServices()),
        NORVO_TABLE(ScriptingServices, &GetScriptingServices()),
        NORVO_TABLE(ShellServices, &GetShellServices()),
        NORVO_TABLE(LoadingServices, &GetLoadingServices()),
        NORVO_TABLE(WebRequestServices, &GetWebRequestServices()),
        NORVO_TABLE(PlatformEventHandlers, &GetPlatformEventHandlers()),
        NORVO_TABLE(PlatformShellHooks, &GetPlatformShellHooks()),
        NORVO_TABLE(ScriptingHooks, &GetScriptingHooks()),
        NORVO_TABLE(GUIScriptingHooks, &GetGUIScriptingHooks()),
        NORVO_TABLE(GfxDeviceServices, &GetGfxDeviceServices()),
        NORVO_TABLE(GLESShellServices, &GetGLESShellServices()),
        NORVO_TABLE(TexturesTextServices, &GetTexturesTextServices()),
        NORVO_TABLE(MeshDeviceServices, &GetMeshDeviceServices()),
        NORVO_TABLE(CameraComponentHooks, &GetCameraComponentHooks()),
        NORVO_TABLE(CanvasScriptingHooks, &GetCanvasScriptingHooks()),
        NORVO_TABLE(MediaBindingServices, &GetMediaBindingServices()),
        NORVO_TABLE(KeyboardBindingServices, &GetKeyboardBindingServices()),
        NORVO_TABLE(CameraCaptureServices, &GetCameraCaptureServices()),
        NORVO_TABLE(Physics3DScriptingHooks, &GetPhysics3DScriptingHooks()),
    };
}

// A slot named by its table and its place in it.
struct SlotName
{
    // Must equal TableView::name letter for letter, or the exemption matches nothing.
    std::string table;
    size_t index;
    // Only for the failure message; matching goes by table and index.
    const char* field;
    const char* reason;
};

// Turns a field into its place in the table: at byte offset 16 with 8-byte pointers it is slot 2.
// Since the compiler works out the offset, moving a field keeps its exemption right, and renaming
// or removing it breaks the build instead of exempting a neighbour.
#define NORVO_SLOT(Table, field, reason)                                                                               \
    {                                                                                                                  \
#Table, offsetof(Table, field) / sizeof(void*), #field, reason                                                 \
    }

// The slots the player may leave empty, each with why.
const SlotName kMayStayEmpty[] = {
    NORVO_SLOT(UserAuthorizationHooks, startPlatformRequest,
               "Linux has no permission prompt of its own: the built-in authorization dialog asks"),
    NORVO_SLOT(PlayerLoopHooks, animatorFixedSecondPass, "filled as the Animator class starts up"),
    NORVO_SLOT(PlayerLoopHooks, animatorSecondPass, "filled as the Animator class starts up"),
    NORVO_SLOT(PlayerLoopHooks, animatorFirstPass, "filled as the Animator class starts up"),
    NORVO_SLOT(PlayerLoopHooks, animatorFixedFirstPass, "filled as the Animator class starts up"),
    NORVO_SLOT(PlayerLoopHooks, physicsFixedStep, "filled as the physics manager class starts up"),
    NORVO_SLOT(PlayerLoopHooks, physicsAfterFixedSteps, "filled as the physics manager class starts up"),
    NORVO_SLOT(PlayerLoopHooks, physicsIdleUpdate, "filled as the physics manager class starts up"),
    NORVO_SLOT(PlayerLoopHooks, physicsClothUpdate, "filled as the physics manager class starts up"),
    NORVO_SLOT(PlayerLoopHooks, physicsBeforeFixedSteps, "filled as the physics manager class starts up"),
    NORVO_SLOT(PlayerLoopHooks, physics2DAfterFixedSteps, "filled as the 2D physics module starts up"),
    NORVO_SLOT(PlayerLoopHooks, physics2DFixedStep, "filled as the 2D physics module starts up"),
    NORVO_SLOT(PlayerLoopHooks, navigationUpdate, "filled by the navigation module, not built"),
    NORVO_SLOT(PlayerLoopHooks, legacyAnimationUpdate, "filled as the legacy animation module starts up"),
};

// Both parts must match, because an index alone occurs in many tables: slot 0 of one table says
// nothing about slot 0 of another.
bool MayStayEmpty(const std::string& table, size_t index)
{
    for (const SlotName& slot : kMayStayEmpty)
        if (slot.table == table && slot.index == index)
            return true;
    return false;
}

// Returns a label for each slot that is null and not exempt, in table order and then slot order.
// It only reads the tables, so a test can change a slot and call it again.
std::vector<std::string> EmptySlots()
{
    std::vector<std::string> empty;
    // The views are built afresh on each call, so a table installed or removed since the last call
    // is seen as it is now.
    for (const TableView& view : AllTables())
    {
        for (size_t i = 0; i < view.slotCount; ++i)
        {
            // Starts as null so that a table that is not installed counts as empty at each index,
            // with no separate branch for it.
            void* slot = nullptr;
            // Copying the bytes avoids reading the struct through a pointer of another type. It
            // relies on function pointers having the size of void*, as they do on POSIX systems.
            if (view.table)
                std::memcpy(&slot, static_cast<const char*>(view.table) + i * sizeof(void*), sizeof(slot));
            // An installed table gives a label such as "AudioServices slot 2"; a missing one gets
            // the suffix as well, once for each slot that is not exempt.
            if (!slot && !MayStayEmpty(view.name, i))
                empty.push_back(view.name + " slot " + std::to_string(i) +
                                (view.table ? "" : " (table not installed)"));
        }
    }
    return empty;
}

// The tables are process-wide, so the fixture resets them on both sides of a test: these tests
// neither depend on what ran before nor leave their wiring behind.
class ServiceWiring : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Without this reset, a slot filled by an earlier test could hide one that
        // InstallEngineServices no longer fills.
        ResetEngineServices();
        InstallEngineServices();
    }
    // Also clears away the slot that the last test sets to null by hand.
    void TearDown() override { ResetEngineServices(); }
};
} // namespace

TEST_F(ServiceWiring, TheAssemblyPointFillsEverySlot)
{
    const std::vector<std::string> empty = EmptySlots();
    // Gathers the labels into one message, so a single failure shows each empty slot on its own
    // line.
    std::string list;
    for (const std::string& slot : empty)
        list += "\n  " + slot;
    EXPECT_TRUE(empty.empty()) << "empty after InstallEngineServices:" << list;
}

// An exemption that no longer holds hides nothing: a filled slot on the list is reported, so the list
// shrinks as the modules arrive.
TEST_F(ServiceWiring, EverySlotAllowedToStayEmptyIsEmpty)
{
    for (const TableView& view : AllTables())
    {
        for (const SlotName& slot : kMayStayEmpty)
        {
            // A table that is not installed has no bytes to read, and copying from null would be
            // undefined; TheAssemblyPointFillsEverySlot reports such a table.
            if (slot.table != view.name || !view.table)
                continue;
            void* value = nullptr;
            // Reads the slot at the same index that MayStayEmpty compares, so both tests speak of
            // the same pointer.
            std::memcpy(&value, static_cast<const char*>(view.table) + slot.index * sizeof(void*), sizeof(value));
            // The fixture installs services but does not itself start any classes, so the slots
            // that are filled at class start-up are still expected to be null at this point.
            EXPECT_EQ(value, nullptr) << slot.table << "::" << slot.field << " is filled now: take it off the list";
        }
    }
}

// The walk itself sees a slot go empty.
TEST_F(ServiceWiring, AnEmptiedSlotIsFound)
{
    // The accessor gives a writable reference to the live table, so the next walk sees this
    // change. The field chosen must not be on kMayStayEmpty, or EmptySlots would leave it out and
    // the test would fail.
    GetRenderingServices().uploadQueuedTextures = nullptr;
    const std::vector<std::string> empty = EmptySlots();
    // Has to be built exactly as EmptySlots builds its labels, without the suffix because the
    // table is installed. At byte offset 24 with 8-byte pointers, for example, it would end in
    // "slot 3".
    const std::string expected =
        "RenderingServices slot " + std::to_string(offsetof(RenderingServices, uploadQueuedTextures) / sizeof(void*));
    // Looks for this one label instead of comparing the whole list, so another empty slot does not
    // make this test fail too.
    EXPECT_NE(std::find(empty.begin(), empty.end(), expected), empty.end());
}
