/*
 * Checks how animation curves reach the enabled state of a script behaviour. Class startup puts a
 * binding into the animation binding cache, the tests fetch it from there, and class cleanup must
 * take it out again. Values written through the binding switch the behaviour on or off with its
 * usual callbacks, and values read back are 1 or 0. Field renames recorded at class startup are
 * checked here as well.
 */
#include "Runtime/Mono/ScriptClasses/MonoBehaviourPropertyBinding.h"
#include "Runtime/Objects/Managers/AnimationBindingCache.h"
#include "Runtime/Objects/Managers/BoundCurve.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using namespace ScriptBehaviourTesting;
using ScriptClassStartup = ScriptBehaviourFixture;

// Asks the cache anew on every call, so after cleanup it returns null and not a pointer kept from
// before.
IAnimationBinding* EnabledBinding()
{
    return GetAnimationBindingCache().FindCustomBinding(MonoBehaviour::kClassID, 24);
}

// Renames are looked up by class and new field name, and the result is the set of old names.
// Looking up m_CustomStyles of GUISkin must find customStyles.
TEST_F(ScriptClassStartup, RecordsTheFieldRenames)
{
    struct Case
    {
        const char* className;
        const char* newName;
        const char* oldName;
    };
    const Case cases[] = {
        {"GUISkin", "m_CustomStyles", "customStyles"},
        {"MonoBehaviour", "m_ScriptingClassIdentifier", "m_EditorClassIdentifier"},
    };
    for (const Case& c : cases)
    {
        const FieldRenameSet* renames = FindFieldRenames(c.className, c.newName);
        ASSERT_NE(renames, nullptr) << c.className;
        EXPECT_EQ(renames->count(c.oldName), 1u) << c.className;
    }
}

TEST_F(ScriptClassStartup, TheEnabledBindingLivesFromClassStartupToCleanup)
{
    IAnimationBinding* binding = EnabledBinding();
    ASSERT_NE(binding, nullptr);
    EXPECT_NE(dynamic_cast<MonoBehaviourPropertyBinding*>(binding), nullptr);
    // After this call the pointer fetched above must not be used. Only a new lookup is valid.
    MonoBehaviour::CleanupClass();
    EXPECT_EQ(EnabledBinding(), nullptr) << "the cache must not keep the deleted binding";
}

TEST_F(ScriptClassStartup, TheEnabledBindingDrivesTheBehaviour)
{
    MonoBehaviour* script = AddScript("LifecycleScript");
    Drain();
    IAnimationBinding& binding = *EnabledBinding();
    BoundCurve bound;
    bound.targetObject = script;

    // The script starts enabled, which the first case relies on to see an OnDisable.
    EXPECT_FLOAT_EQ(binding.GetFloatValue(bound), 1.0f);
    // Curve values near zero count as off; the change goes through the behaviour's own enabling.
    struct Case
    {
        float value;
        bool enabled;
        const char* journal;
    };
    // The cases share one script and build on each other, so their order matters. The magnitude
    // decides: 0.001 and -0.001 switch off, while 0.0011 and -0.5 switch on. The final 1.0 finds
    // the behaviour already enabled and causes no callback.
    const Case cases[] = {
        {0.0f, false, "OnDisable"}, {0.5f, true, "OnEnable"},      {0.001f, false, "OnDisable"},
        {-0.5f, true, "OnEnable"},  {-0.001f, false, "OnDisable"}, {0.0011f, true, "OnEnable"},
        {1.0f, true, ""},
    };
    for (const Case& c : cases)
    {
        binding.SetFloatValue(bound, c.value);
        EXPECT_EQ(script->GetEnabled(), c.enabled) << c.value;
        EXPECT_EQ(Drain(), c.journal) << c.value;
        EXPECT_FLOAT_EQ(binding.GetFloatValue(bound), c.enabled ? 1.0f : 0.0f) << c.value;
    }

    // Object-reference values are not supported: nothing is read or changed.
    binding.SetPPtrValue(bound, host->GetInstanceID());
    // The last case left the script enabled, so the check after this one shows that the write had
    // no effect.
    EXPECT_EQ(binding.GetPPtrValue(bound), 0);
    EXPECT_TRUE(script->GetEnabled());

    EXPECT_EQ(binding.GetValueType(), 100001);
    EXPECT_EQ(binding.GetPropertyName(), "");
    EXPECT_EQ(binding.GetTypeName(), "");

    // A target that is gone or no script component reads as off and is left alone.
    BoundCurve missing;
    // A curve without a target must be readable and writable without any object behind it.
    EXPECT_FLOAT_EQ(binding.GetFloatValue(missing), 0.0f);
    binding.SetFloatValue(missing, 1.0f);
    BoundCurve notAScript;
    notAScript.targetObject = host;
    EXPECT_FLOAT_EQ(binding.GetFloatValue(notAScript), 0.0f);
    // Writes the value that would switch a behaviour off. The game object must stay active, since
    // it is not a script.
    binding.SetFloatValue(notAScript, 0.0f);
    EXPECT_TRUE(host->IsActive());
}

// The attribute must match "m_Enabled" exactly, including case and with nothing after it, and the
// curve must not be an object-reference curve.
TEST_F(ScriptClassStartup, TheEnabledBindingAcceptsOnlyFloatCurvesOfEnabled)
{
    IAnimationBinding& binding = *EnabledBinding();
    struct Case
    {
        const char* attribute;
        bool isPPtrCurve;
        bool accepted;
    };
    const Case cases[] = {
        {"m_Enabled", false, true},    {"m_Enabled", true, false}, {"m_enabled", false, false},
        {"m_Enabled.x", false, false}, {"m_Script", false, false}, {"", false, false},
    };
    uint32_t attribute = 0;
    for (const Case& c : cases)
        EXPECT_EQ(binding.GenerateBinding(c.attribute, c.isPPtrCurve, attribute), c.accepted)
            << c.attribute << " pptr=" << c.isPPtrCurve;
}
} // namespace
