/*
 * Checks the rules for adding components to a game object: required classes, conflicts, classes
 * that allow more than one, abstract classes and generated prefabs. The first test reads the rule
 * tables directly, and a table of cases then sends one request each through AddComponent and
 * compares both the error text and the resulting component list. The remaining tests cover
 * repeated refusals, adding by name and prefabs. AddComponent hands its refusal to the caller's
 * error string, whereas AddComponentsByNames has no such output and logs it.
 */
#include <string>
#include <vector>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Components/AddComponent.h"
#include "Runtime/Player/Components/ComponentRequirements.h"
#include "Tests/Runtime/Player/Components/ComponentTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
typedef std::vector<std::string> Names;

TEST_F(ComponentTest, TablesEnterRulesForDerivedClassesAndMultipleByExactClass)
{
    // HingeJoint inherits Joint's rule; the rule that names the abstract AudioBehaviour stays abstract.
    EXPECT_EQ(GetRequiredComponentClasses(ClassOf("HingeJoint")), (std::vector<int>{ClassOf("Rigidbody")}));
    EXPECT_EQ(GetRequiredComponentClasses(ClassOf("AudioLowPassFilter")),
              (std::vector<int>{ClassOf("AudioBehaviour")}));
    EXPECT_EQ(GetRequiredComponentClasses(ClassOf("BoxCollider")), (std::vector<int>{ClassOf("Transform")}));
    // Conflicts are listed by base class: "Collider" and "Joint" stand for the classes derived
    // from them.
    EXPECT_EQ(
        GetConflictingComponentClasses(ClassOf("BoxCollider2D")),
        (std::vector<int>{ClassOf("Rigidbody"), ClassOf("Collider"), ClassOf("Joint"), ClassOf("ConstantForce")}));
    EXPECT_TRUE(GetRequiredComponentClasses(ClassOf("Transform")).empty());
    // An ID that belongs to no class gives an empty list, not a failure.
    EXPECT_TRUE(GetRequiredComponentClasses(-7).empty());
    // Permission for several components is not passed between base and derived class: HingeJoint
    // has it although its base Joint does not.
    EXPECT_TRUE(IsMultipleComponentAllowed(ClassOf("HingeJoint")));
    EXPECT_TRUE(IsMultipleComponentAllowed(ClassOf("BoxCollider")));
    EXPECT_FALSE(IsMultipleComponentAllowed(ClassOf("Joint")));
    EXPECT_FALSE(IsMultipleComponentAllowed(ClassOf("Rigidbody")));
}

// One request and its expected outcome; the label also supplies the name of the generated test.
struct AddCase
{
    const char* label;
    // These are added through the same rules, so each brings its own requirements: "HingeJoint"
    // alone also leaves a Rigidbody on the object.
    std::vector<const char*> existing; // added first, in order, after the Transform
    const char* requested;
    // Must not be null, since the test looks at the first character to tell success from refusal.
    const char* error; // empty when the request succeeds
    Names components;  // the game object's components afterwards
};

// The component lists show the planning order. In the first row the missing Rigidbody is added
// ahead of the HingeJoint that needs it; in the second the Rigidbody is already there, so just one
// more HingeJoint appears. An abstract requirement cannot be created automatically, so
// AudioLowPassFilter alone is refused, but it is accepted beside an AudioSource. In the
// RectTransform and Canvas rows the RectTransform takes the place of the original Transform
// instead of joining it.
const AddCase kAddCases[] = {
    {"required first", {}, "HingeJoint", "", {"Transform", "Rigidbody", "HingeJoint"}},
    {"second of a multiple class",
     {"HingeJoint"},
     "HingeJoint",
     "",
     {"Transform", "Rigidbody", "HingeJoint", "HingeJoint"}},
    {"second of a single class",
     {"Rigidbody"},
     "Rigidbody",
     "Can't add component 'Rigidbody' to thing because such a component is already added to the game object!",
     {"Transform", "Rigidbody"}},
    {"existing conflict names the existing class",
     {"SpriteRenderer"},
     "MeshRenderer",
     "Can't add component 'MeshRenderer' to thing because it conflicts with the existing 'SpriteRenderer' derived "
     "component!",
     {"Transform", "SpriteRenderer"}},
    {"a 2D collider against a rigidbody",
     {"Rigidbody"},
     "BoxCollider2D",
     "Can't add component 'BoxCollider2D' to thing because it conflicts with the existing 'Rigidbody' derived "
     "component!",
     {"Transform", "Rigidbody"}},
    {"an abstract requirement lists its concrete classes",
     {},
     "AudioLowPassFilter",
     "Adding component failed. Add required component of type 'AudioListener' or 'AudioSource' to the game object "
     "'thing' first.",
     {"Transform"}},
    {"a filter beside an audio source",
     {"AudioSource"},
     "AudioLowPassFilter",
     "",
     {"Transform", "AudioSource", "AudioLowPassFilter"}},
    {"a Transform where a RectTransform derives from it",
     {"RectTransform"},
     "Transform",
     "Can't add component 'Transform' to thing because such a component is already added to the game object!",
     {"RectTransform"}},
    {"an abstract class",
     {},
     "Collider",
     "Cannot add component of type 'Collider' because it is abstract. Add component of type that is derived from "
     "'Collider' instead.",
     {"Transform"}},
    {"not a component",
     {},
     "GameObject",
     "Can't add component because 'GameObject' is not derived from Component.",
     {"Transform"}},
    {"a canvas brings its RectTransform first", {}, "Canvas", "", {"RectTransform", "Canvas"}},
};

class AddComponentCases : public ComponentTest, public ::testing::WithParamInterface<AddCase>
{
};

TEST_P(AddComponentCases, PlansRequiredComponentsFirstOrRefusesWithTheRuleText)
{
    const AddCase& c = GetParam();
    Norvo::GameObject* object = MakeGameObject("thing");
    // A failed setup step stops the case here, because the later comparison would mean nothing
    // without these components.
    for (const char* name : c.existing)
        ASSERT_NE(Norvo::AddComponentByName(*object, name), nullptr) << name;

    // Starts after the setup, so it records the tested request alone.
    LogCapture log;
    std::string error;
    Norvo::Component* added = Norvo::AddComponent(*object, ClassOf(c.requested), nullptr, &error);
    EXPECT_EQ(error, c.error);
    // Compared in success and refusal alike: a refused request must not leave behind a required
    // component that was added along the way.
    EXPECT_EQ(ComponentNames(*object), c.components);
    if (*c.error)
        EXPECT_EQ(added, nullptr);
    else
    {
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetClassID(), ClassOf(c.requested));
        EXPECT_EQ(added->GetGameObject(), object);
    }
    // A caller that passes an error string gets the text there, and nothing goes to the log as
    // well.
    EXPECT_EQ(log.Count(), 0u) << log.All();
}

// Test names in gtest cannot contain spaces, so the labels pass through TestCaseName; the
// resulting names must also be unique.
INSTANTIATE_TEST_SUITE_P(Rules, AddComponentCases, ::testing::ValuesIn(kAddCases),
                         [](const ::testing::TestParamInfo<AddCase>& info) { return TestCaseName(info.param.label); });

TEST_F(ComponentTest, ARefusedRequestLeavesTheGameObjectAsItWas)
{
    Norvo::GameObject* object = MakeGameObject("thing");
    ASSERT_NE(Norvo::AddComponentByName(*object, "BoxCollider"), nullptr);
    // The second attempt shows that the first refusal left nothing behind that would change the
    // answer. The message names the concrete BoxCollider, not the base class in the rule.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        std::string error;
        EXPECT_EQ(Norvo::AddComponent(*object, ClassOf("Rigidbody2D"), nullptr, &error), nullptr);
        EXPECT_EQ(error, "Can't add component 'Rigidbody2D' to thing because it conflicts with the existing "
                         "'BoxCollider' derived component!");
    }
    EXPECT_EQ(ComponentNames(*object), (Names{"Transform", "BoxCollider"}));
}

TEST_F(ComponentTest, AddByNameAcceptsTheNamespacePrefixAndReportsUnknownNames)
{
    Norvo::GameObject* object = MakeGameObject("thing");
    EXPECT_NE(Norvo::AddComponentByName(*object, "NorvoEngine.MeshFilter"), nullptr);
    std::string error;
    EXPECT_EQ(Norvo::AddComponentByName(*object, "NorvoEngine.MeshFilta", &error), nullptr);
    // The message shows the name after the namespace prefix has been removed.
    EXPECT_EQ(error, "Can't add component because class 'MeshFilta' doesn't exist!");
    EXPECT_EQ(Norvo::AddComponentByName(*object, "GameObject", &error), nullptr);
    // The same string still held the previous message, so this also shows that a new error
    // replaces the old text.
    EXPECT_EQ(error, "Can't add component because 'GameObject' is not derived from Component.");

    LogCapture log;
    // The null ends the argument list. The unknown "Nope" is logged and skipped, and HingeJoint is
    // still added after it, using the Rigidbody that is already present.
    Norvo::AddComponentsByNames(*object, "Rigidbody", "Nope", "HingeJoint", nullptr);
    EXPECT_EQ(ComponentNames(*object), (Names{"Transform", "MeshFilter", "Rigidbody", "HingeJoint"}));
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains("Can't add component because class 'Nope' doesn't exist!"));
}
// A prefab generated on import (persistent, hide flag 8) changes only through its import step; a
// persistent object without the flag, or a scene object with it, takes the component.
TEST_F(ComponentTest, AGeneratedPrefabRefusesNewComponents)
{
    struct Case
    {
        bool persistent;
        int hideFlags;
        bool refused;
    };
    // The first case has both conditions and is refused; each of the other two lacks one of them,
    // which shows that neither is enough alone.
    for (const Case& c : {Case{true, 8, true}, Case{true, 0, false}, Case{false, 8, false}})
    {
        SCOPED_TRACE(testing::Message() << "persistent " << c.persistent << ", hide flags " << c.hideFlags);
        Norvo::GameObject* object = MakeGameObject("prefab");
        // Set after the object is made, so the object is built as an ordinary one and only the
        // request meets the flags.
        object->SetIsPersistent(c.persistent);
        object->SetHideFlags(c.hideFlags);
        std::string error;
        Norvo::Component* added = Norvo::AddComponent(*object, ClassOf("MeshFilter"), nullptr, &error);
        EXPECT_EQ(added == nullptr, c.refused);
        EXPECT_EQ(error, c.refused
                             ? "Can't add component 'MeshFilter' to prefab because the game object is a generated "
                               "prefab and can only be modified through an AssetPostprocessor."
                             : "");
        // Taken back so that no object is still marked persistent when its case ends.
        object->SetIsPersistent(false);
    }
}
} // namespace
