/*
 * Checks the lookup of builtin resources by type and path through a managed probe, from the
 * managed call down to the native function and back as text. Describe invokes the managed method,
 * whose internal call lands in ProbeGet, which hands type and path to GetBuiltinResourceOfType.
 * The fixture registers that internal call and fills the resource table before each test, and
 * clears the table afterwards. The answers compared are an id, "null" or the text of an exception.
 */
#include "Runtime/Mono/ScriptClasses/BuiltinResourceOfType.h"

#include <cstring>

#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace ScriptBehaviourTesting
{
namespace
{
ScriptingObject* ProbeGet(ScriptingObject* type, ScriptingString* path)
{
    // A null managed string is passed on as a null pointer and an empty one as "", so the native
    // side can tell the two apart.
    const std::string text = path ? Scripting::ManagedStringToStdString(path) : std::string();
    return GetBuiltinResourceOfType(type, path ? text.c_str() : nullptr);
}

class BuiltinResourceOfType : public ScriptBehaviourFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture is set up first and, in TearDown, torn down last, so the table is
        // filled and cleared within its lifetime.
        ScriptBehaviourFixture::SetUp();
        mono_add_internal_call("NorvoTests.BuiltinResourceProbe::Get", reinterpret_cast<const void*>(&ProbeGet));
        GetBuiltinResourceManager().InitializeDefaultResources();
    }
    void TearDown() override
    {
        GetBuiltinResourceManager().Clear();
        ScriptBehaviourFixture::TearDown();
    }
    // A null type is passed to the managed method as a null object. An exception that escapes the
    // managed method fails the test here; the ArgumentException expected below arrives as ordinary
    // text instead.
    static std::string Describe(ScriptingClass* type, const char* path)
    {
        ScriptingInvocation describe(MonoTestRuntime::FixtureMethod("BuiltinResourceProbe", "Describe"));
        describe.arguments.AddObject(type ? Scripting::GetTypeObject(type) : nullptr);
        describe.arguments.AddString(path);
        ScriptingObject* exception = nullptr;
        ScriptingObject* text = describe.Invoke(&exception);
        EXPECT_EQ(exception, nullptr);
        return Scripting::ManagedStringToStdString(reinterpret_cast<ScriptingString*>(text));
    }
};

TEST_F(BuiltinResourceOfType, AnEmptyPathRaisesAndWhatTheTableLacksIsNull)
{
    ScriptingClass* behaviour = MonoTestRuntime::Get().GetCommonClass(MonoBehaviour::kClassID);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(Describe(behaviour, ""), "ArgumentException: Invalid path");
    // A row of the class whose object the missing file cannot give, a name not in the table, a name
    // under the wrong class and a type with no engine class all answer null.
    LogCapture log;
    EXPECT_EQ(Describe(behaviour, "GameSkin/GameSkin.guiskin"), "null");
    EXPECT_TRUE(log.Contains("The resource GameSkin/GameSkin.guiskin could not be loaded from the resource file!"));
    log.Clear();
    // Differs from the row's name only in case, so the match is case-sensitive.
    EXPECT_EQ(Describe(behaviour, "gameskin/gameskin.guiskin"), "null");
    EXPECT_EQ(Describe(behaviour, "Cube.fbx"), "null");
    EXPECT_EQ(Describe(Scripting::GetClassByName(Scripting::GetCorlibImage(), "System", "String"), "Cube.fbx"), "null");
    // Only the row whose object could not be loaded logs an error; the three misses after the
    // Clear are silent.
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(BuiltinResourceOfType, TheRowsObjectIsAnsweredOnlyForATypeItsWrapperIs)
{
    // The skin row's object, already in memory under the row's id: a script component of AssetHolder.
    PathNamePersistentManager* persistent = new PathNamePersistentManager(0, 2);
    BuiltinResourceManager& builtin = GetBuiltinResourceManager();
    builtin.InitializeDefaultResources();
    int skinID = 0;
    // The id is taken from the table by name instead of being written down here; it stays 0 when
    // no row matches, which the assertion below catches.
    for (const BuiltinResourceManager::Resource& row : builtin.GetResources())
        if (std::strcmp(row.name, "GameSkin/GameSkin.guiskin") == 0)
            skinID = row.instanceID;
    ASSERT_NE(skinID, 0);
    // Producing the object under the row's own id lets the lookup find it in memory, so the row
    // that answered null in the test above now gives an object.
    auto* skin = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, skinID, kMemBaseObject, kCreateObjectDefault));
    skin->SetClass(ScriptClass("AssetHolder"));
    ASSERT_NE(skin->GetInstance(), nullptr);
    const std::string found = "id " + std::to_string(skinID);

    ScriptingClass* behaviour = MonoTestRuntime::Get().GetCommonClass(MonoBehaviour::kClassID);
    EXPECT_EQ(Describe(behaviour, "GameSkin/GameSkin.guiskin"), found);
    EXPECT_EQ(Describe(ScriptClass("AssetHolder"), "GameSkin/GameSkin.guiskin"), found);
    // Another script class maps to the same engine class, but the wrapper is not one of it.
    EXPECT_EQ(Describe(ScriptClass("LifecycleScript"), "GameSkin/GameSkin.guiskin"), "null");

    // The object goes before the manager it was created under, and default hooks are put back
    // last, so that later tests start without this manager.
    DeleteObjectLocked(skin);
    delete persistent;
    SetPersistentManagerHooks(PersistentManagerHooks());
}
} // namespace
} // namespace ScriptBehaviourTesting
