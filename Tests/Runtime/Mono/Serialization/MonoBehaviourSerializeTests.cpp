/*
 * Saves a script behaviour to a real serialized file, loads it back and compares the two, then
 * reuses the loaded object for the type tree, remapping and script binding checks. The writer
 * turns instance ids into file-local ids, and the installed hook turns them back during
 * ReadObject, so both tables must agree: 1 is the script, 2 the behaviour, 3 the target. The hook
 * reads two statics, which therefore have to be filled before the read starts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Persistent/SerializedFile.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/GenerateIDFunctor.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"
#include "Tests/Runtime/Mono/Serialization/ScriptSerializationFixture.h"
#include "Tests/Support/LogCapture.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
int s_ScriptID = 0;
int s_TargetID = 0;

// The other half of the MapReference calls in the test. File 0 is the file being read, so (0, 3)
// gives the target's id, while (1, 3) or (0, 7) give 0, a null reference.
int FixtureFileAndPathIDToInstanceID(int fileID, int pathID)
{
    if (fileID != 0)
        return 0;
    return pathID == 1 ? s_ScriptID : pathID == 3 ? s_TargetID : 0;
}

// Replaces one id and passes the others through, so a remap over the whole behaviour changes the
// script reference and leaves the target alone.
class SwapIDs : public GenerateIDFunctor
{
  public:
    SwapIDs(int from, int to) : m_From(from), m_To(to) {}
    int GenerateInstanceID(int instanceID, TransferMetaFlags) override
    {
        return instanceID == m_From ? m_To : instanceID;
    }

  private:
    int m_From, m_To;
};

MonoScript* MakeScript(const char* className)
{
    auto* script =
        static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Init only receives the names. Rebuild follows it, and the tests rely on GetClass answering
    // as soon as this function returns.
    script->Init("", className, "SerializationFixtures", "Assembly-CSharp.dll", false);
    script->Rebuild();
    return script;
}
} // namespace

TEST_F(ScriptSerializationTest, ScriptBehaviourFieldsLoadFromASerializedFile)
{
    MonoScript* script = MakeScript("AllKinds");
    ASSERT_EQ(script->GetClass(), ScriptClass("AllKinds"));
    Norvo::GameObject* target = NewGameObject("target");
    auto* saved =
        static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    saved->SetScript(PPtr<MonoScript>(script));
    // The managed instance has to exist before Fill can run on it, and SetScript is what creates
    // it.
    ASSERT_NE(saved->GetInstance(), nullptr);
    CallVoid(saved->GetInstance(), "Fill", WrapperOf(target));
    saved->SetName("saved behaviour");
    EXPECT_TRUE(saved->HasScriptDefinedLayout());

    SerializedFileWriter writer;
    writer.MapReference(script->GetInstanceID(), 0, 1);
    writer.MapReference(target->GetInstanceID(), 0, 3);
    writer.AddObject(2, *saved);
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    const std::string path = ::testing::TempDir() + "script_fields_" + std::to_string(getpid()) + ".assets";
    ASSERT_TRUE(writer.WriteToFile(path));

    s_ScriptID = script->GetInstanceID();
    s_TargetID = target->GetInstanceID();
    PersistentManagerHooks hooks;
    hooks.fileAndPathIDToInstanceID = &FixtureFileAndPathIDToInstanceID;
    // The hooks are shared by the whole process, so they are installed just before the read and
    // reset right after it.
    SetPersistentManagerHooks(hooks);

    SerializedFile file;
    ASSERT_TRUE(file.InitializeRead(path, ResourceImageGroup(), 7168, 2, 0));
    Object* object = nullptr;
    LogCapture capture;
    file.ReadObject(2, 7002, false, true, object);
    SetPersistentManagerHooks(PersistentManagerHooks());
    std::remove(path.c_str());
    EXPECT_EQ(capture.Count(), 0u) << capture.All();

    auto* loaded = dynamic_cast<MonoBehaviour*>(object);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetScript().GetInstanceID(), script->GetInstanceID());
    EXPECT_EQ(loaded->GetClass(), script->GetClass());
    EXPECT_STREQ(loaded->GetName(), "saved behaviour");
    ASSERT_NE(loaded->GetInstance(), nullptr);
    std::string expected = CallString(saved->GetInstance(), "Describe");
    // A null string has no form of its own in the file and comes back empty, so the expected text
    // differs from the saved one there. The replaced text is 18 characters long. If Describe
    // stopped printing it, find would return npos and replace would throw.
    expected.replace(expected.find("['a',(null),'ccc']"), 18, "['a','','ccc']");
    EXPECT_EQ(CallString(loaded->GetInstance(), "Describe"), expected);

    // The type tree: the component's fields, "m_Script", "m_Name", then the script's own fields.
    TypeTree tree;
    TypeTreeTransfer typeTree(0, tree, loaded, sizeof(MonoBehaviour));
    typeTree.BeginField("Base", "MonoBehaviour", loaded, 0);
    loaded->VirtualRedirectTransfer(typeTree);
    typeTree.EndField();
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.emplace_back(child.m_Name.c_str());
    // Six names are the fixed four, "flag" and at least one more script field. The check also
    // keeps begin() + 5 inside the vector below.
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Script", "m_Name", "flag"}));
    EXPECT_STREQ(FindTypeTreeChild(tree, "m_Script")->m_Type.c_str(), "PPtr<MonoScript>");

    // Remapping the script reference to another script rebinds the class.
    MonoScript* other = MakeScript("OnlyText");
    SwapIDs swap(script->GetInstanceID(), other->GetInstanceID());
    RemapPPtrTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&swap);
    loaded->VirtualRedirectTransfer(remap);
    EXPECT_EQ(loaded->GetClass(), ScriptClass("OnlyText"));

    // Taking another behaviour's script binds the same class.
    auto* copy =
        static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    copy->SetScriptFromOther(*saved);
    EXPECT_EQ(copy->GetClass(), script->GetClass());

    // An unchanged reference without a bound class only reports the missing script.
    auto* bare =
        static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Started only now, so that the count covers the SetScript call on the bare behaviour alone.
    LogCapture missing;
    bare->SetScript(PPtr<MonoScript>());
    EXPECT_EQ(missing.CountContaining("The referenced script on this Behaviour is missing!"), 1u) << missing.All();
    EXPECT_EQ(bare->GetInstance(), nullptr);
}
