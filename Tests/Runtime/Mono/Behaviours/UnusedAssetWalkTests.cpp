/*
 * Runs the unused-asset collector with and without the managed walk and checks which objects are
 * still loaded. SetUp puts the managed walk into the shared scripting services and TearDown takes
 * it out again. Assets get a wrapper so that managed code can hold them. Objects are looked up by
 * instance ids read before the collection, because a pointer to a collected object dangles.
 */
#include "Runtime/Mono/ScriptClasses/UnusedAssetScripting.h"
#include "Runtime/Player/Resources/CollectUnusedAssets.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace ScriptBehaviourTesting
{
namespace
{
// The collector with the managed walk: what a static field or a script component's field holds stays.
class UnusedAssetWalk : public ScriptBehaviourFixture
{
  protected:
    void SetUp() override
    {
        ScriptBehaviourFixture::SetUp();
        InstallUnusedAssetScripting();
    }
    void TearDown() override
    {
        // The static outlives the test and is emptied by a managed call, so this comes before the
        // base fixture is torn down. An asset left in it would be held in the next test too.
        HoldInStatic(nullptr);
        GetScriptingServices() = ScriptingServices();
        ScriptBehaviourFixture::TearDown();
    }

    // A run-time asset bound to a wrapper of the engine's Object class.
    TextAsset* MakeWrappedAsset()
    {
        auto* asset =
            static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        MonoManager& manager = MonoTestRuntime::Get();
        ScriptingObject* wrapper = manager.CreateInstance(manager.GetCommonClass(0));
        EXPECT_EQ(Scripting::ConnectManagedWrapper(wrapper, asset), wrapper);
        return asset;
    }
    static void HoldInStatic(Object* asset)
    {
        ScriptingInvocation hold(MonoTestRuntime::FixtureMethod("LivenessStatics", "Hold"));
        // A null asset stores null, which is how TearDown lets go of the last one.
        hold.arguments.AddObject(asset ? Scripting::GetOrCreateManagedWrapper(asset) : nullptr);
        ScriptingObject* exception = nullptr;
        hold.Invoke(&exception);
        EXPECT_EQ(exception, nullptr);
    }
    static void Collect(bool walkManagedHeap)
    {
        LogCapture log;
        CollectUnusedAssets(walkManagedHeap);
    }
    static bool IsLoaded(int instanceID) { return Object::IDToPointer(instanceID) != nullptr; }
};

TEST_F(UnusedAssetWalk, AnAssetAManagedStaticHoldsSurvivesAndOneHeldByNothingGoes)
{
    TextAsset* held = MakeWrappedAsset();
    // Made just like the held one, so the static is the only difference: having a wrapper does not
    // keep an asset loaded.
    TextAsset* loose = MakeWrappedAsset();
    const int heldID = held->GetInstanceID(), looseID = loose->GetInstanceID();
    HoldInStatic(held);
    Collect(true);
    EXPECT_TRUE(IsLoaded(heldID));
    EXPECT_FALSE(IsLoaded(looseID));
    // Without the managed walk the static is not seen.
    Collect(false);
    EXPECT_FALSE(IsLoaded(heldID));
}

TEST_F(UnusedAssetWalk, AScriptComponentKeepsWhatItsInstanceHoldsAndItsGameObject)
{
    TextAsset* held = MakeWrappedAsset();
    const int heldID = held->GetInstanceID();
    MonoBehaviour* holder = AddScript("AssetHolder");
    ScriptingInvocation hold(Scripting::FindMethod(ScriptClass("AssetHolder"), "Hold", 1, 0));
    // The asset goes into a field of this instance, so it can be reached only through the
    // component.
    hold.object = holder->GetInstance();
    hold.arguments.AddObject(Scripting::GetOrCreateManagedWrapper(held));
    ScriptingObject* exception = nullptr;
    hold.Invoke(&exception);
    ASSERT_EQ(exception, nullptr);
    Collect(true);
    EXPECT_TRUE(IsLoaded(heldID));
    EXPECT_TRUE(IsLoaded(holder->GetInstanceID()));

    // Once the component is gone, nothing holds the asset.
    const int holderID = holder->GetInstanceID();
    // The component leaves its game object's list before it is destroyed, so that the list keeps
    // no pointer to it.
    host->RemoveComponentAtIndex(host->GetComponentIndex(holder));
    DestroySingleObject(holder);
    Collect(true);
    EXPECT_FALSE(IsLoaded(holderID));
    EXPECT_FALSE(IsLoaded(heldID));
}
TEST_F(UnusedAssetWalk, AnUnusedScriptObjectHearsOnDisableBeforeItGoes)
{
    auto* script =
        static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    script->Init("", "Settings", "Game", "Assembly-CSharp.dll", false);
    script->AwakeFromLoad(kDefaultAwakeFromLoad);
    ScriptingObject* instance = CreateScriptableObjectFromType(TypeOf("Settings"));
    ASSERT_NE(instance, nullptr);
    const int id = Scripting::GetManagedInstanceID(instance);
    // Empties the log of what creation wrote, so that the next Drain shows only what the
    // collection caused.
    Drain();
    Collect(true);
    EXPECT_EQ(Drain(), "Settings.OnDisable");
    EXPECT_FALSE(IsLoaded(id));
}
} // namespace
} // namespace ScriptBehaviourTesting
