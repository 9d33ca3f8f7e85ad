/*
 * Checks the searches that scripts use to find components and objects: by type on a game object
 * and along its hierarchy, into an existing list, by name, and over all live objects, plus the
 * mapping from managed classes to engine class ids. The tests build small sets of game objects
 * with scripts, run a search and compare the outcome as text. IDs, ID and Ascending turn arrays,
 * wrappers and native objects into instance ids joined by commas, so one string comparison covers
 * which objects were found, how many and in what order. Component searches are expected in
 * hierarchy order, searches over all objects in ascending id order.
 */
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"

#include <algorithm>

namespace
{
using namespace ScriptBehaviourTesting;
using ScriptSearches = ScriptBehaviourFixture;

// A null array reads "null" and an empty one reads "", so a refused search and a search without
// results stay distinct. A null element also shows as "null" in its place.
std::string IDs(ScriptingArray* array)
{
    if (!array)
        return "null";
    std::string text;
    for (size_t i = 0; i < Scripting::GetArrayLength(array); ++i)
    {
        ScriptingObject* element = Scripting::GetArrayObjectElement(array, i);
        // The right-hand choice is a std::string because one of its branches is, so the plus joins
        // text and does not move a char pointer. Elements with ids 12 and 15 give "12,15".
        text += (i ? "," : "") + (element ? std::to_string(Scripting::GetManagedInstanceID(element)) : "null");
    }
    return text;
}

// For native objects, which must not be null here; the overload for wrappers accepts null.
std::string ID(Object* object)
{
    return std::to_string(object->GetInstanceID());
}

// The ids in ascending order, the order of object searches.
std::string Ascending(std::vector<int> ids)
{
    // Sorts the numbers, not their text, so 9 comes before 10. The vector is a copy, and callers
    // can list ids in any order.
    std::sort(ids.begin(), ids.end());
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i)
        text += (i ? "," : "") + std::to_string(ids[i]);
    return text;
}

// A search without a result becomes "null", so the tests can compare it like any other outcome.
std::string ID(ScriptingObject* wrapper)
{
    return wrapper ? std::to_string(Scripting::GetManagedInstanceID(wrapper)) : "null";
}

TEST_F(ScriptSearches, ComponentSearchesWalkTheHierarchyAndMatchDerivedClasses)
{
    // top > root > child > hidden (inactive)
    Norvo::GameObject* top = MakeGameObject("top");
    Norvo::GameObject* root = MakeGameObject("root", top);
    Norvo::GameObject* child = MakeGameObject("child", root);
    Norvo::GameObject* hidden = MakeGameObject("hidden", child);
    MonoBehaviour* topSpecial = AddScriptTo(*top, "SpecialFinder");
    MonoBehaviour* rootFinder = AddScriptTo(*root, "Finder");
    // Matches neither searched script type, so its id in a Finder result would show that the
    // filter failed. It still counts in the search for all Components below.
    AddScriptTo(*root, "Bystander");
    // Added disabled, yet expected in the results without inactive ones: that filter looks at the
    // game object's active state, not at the script's enabled flag.
    MonoBehaviour* rootSpecial = AddScriptTo(*root, "SpecialFinder", false);
    MonoBehaviour* childFinder = AddScriptTo(*child, "Finder");
    MonoBehaviour* hiddenFinder = AddScriptTo(*hidden, "Finder");
    hidden->SetActive(false);

    ScriptingObject* finder = TypeOf("Finder");
    ScriptingObject* special = TypeOf("SpecialFinder");
    struct Case
    {
        const char* label;
        Norvo::GameObject* from;
        ScriptingObject* type;
        // recursive extends the search beyond the game object itself, and reverse turns that walk
        // from the children to the parents.
        bool recursive, includeInactive, reverse;
        std::string expected;
    };
    // Upwards from child the walk visits child, root and top, but within one game object the
    // components keep the order they were added in: childFinder, then rootFinder before
    // rootSpecial, then topSpecial.
    const Case cases[] = {
        {"own components, derived scripts too", root, finder, false, false, false,
         ID(rootFinder) + "," + ID(rootSpecial)},
        {"the derived script class only", root, special, false, false, false, ID(rootSpecial)},
        {"children depth first, inactive skipped", root, finder, true, false, false,
         ID(rootFinder) + "," + ID(rootSpecial) + "," + ID(childFinder)},
        {"children with inactive ones", root, finder, true, true, false,
         ID(rootFinder) + "," + ID(rootSpecial) + "," + ID(childFinder) + "," + ID(hiddenFinder)},
        {"parents up to the root", child, finder, true, false, true,
         ID(childFinder) + "," + ID(rootFinder) + "," + ID(rootSpecial) + "," + ID(topSpecial)},
        {"reverse is ignored without recursion", child, finder, false, false, true, ID(childFinder)},
        {"an inactive game object is skipped", hidden, finder, false, false, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(IDs(GetComponentsArray(*c.from, c.type, true, c.recursive, c.includeInactive, c.reverse)),
                  c.expected);
    }

    // Engine classes match derived engine classes: Behaviour finds the script components.
    ScriptingClass* behaviourClass = Scripting::GetClassForClassID(Behaviour::kClassID);
    ScriptingClass* componentClass = Scripting::GetClassForClassID(Norvo::Component::kClassID);
    ScriptingObject* behaviourType = Scripting::GetTypeObject(behaviourClass);
    ScriptingArray* all =
        GetComponentsArray(*root, Scripting::GetTypeObject(componentClass), false, false, true, false);
    // Not recursive, so the scripts on top, child and hidden stay out: Transform, Finder,
    // Bystander and SpecialFinder make 4.
    EXPECT_EQ(Scripting::GetArrayLength(all), 4u) << "the transform and three scripts";
    EXPECT_EQ(Scripting::GetArrayElementClass(Scripting::GetObjectClass(reinterpret_cast<ScriptingObject*>(all))),
              componentClass)
        << "without the search-type flag the array holds Components";
    EXPECT_EQ(Scripting::GetArrayElementClass(Scripting::GetObjectClass(
                  reinterpret_cast<ScriptingObject*>(GetComponentsArray(*root, finder, true, false, true, false)))),
              ScriptClass("Finder"));

    // Single results search the game object only, inactive ones included.
    EXPECT_EQ(ID(Scripting::GetComponentByType(*root, behaviourType)), ID(rootFinder));
    EXPECT_EQ(ID(Scripting::GetComponentByType(*hidden, finder)), ID(hiddenFinder));
    EXPECT_EQ(ID(Scripting::GetComponentByType(*root, TypeOf("LifecycleScript"))), "null");
    EXPECT_EQ(ID(Scripting::GetComponentByType(
                  *root, Scripting::GetTypeObject(Scripting::GetClassForClassID(Transform::kClassID)))),
              ID(root->GetTransform()));
}

TEST_F(ScriptSearches, ComponentsForListReuseTheItemsAndClearTheRest)
{
    Norvo::GameObject* root = MakeGameObject("root");
    MonoBehaviour* first = AddScriptTo(*root, "Finder");
    MonoBehaviour* second = AddScriptTo(*root, "SpecialFinder");
    ScriptingClass* probe = ScriptClass("ListProbe");
    // Runs a static method of the managed probe on the list and returns its string, which lets the
    // test see the list's inner state from native code.
    auto state = [probe](ScriptingObject* list, const char* method)
    {
        void* arguments[1] = {list};
        return Scripting::ManagedStringToStdString(
            reinterpret_cast<ScriptingString*>(Scripting::CallStaticMethod(probe, method, arguments)));
    };
    // In both rows the first number ends at 2, the components found, and the last grows by one.
    // The second stays at 8 where the list had room and goes from 0 to 2 where it had none.
    struct Case
    {
        int prefilled;
        std::string before, after;
    };
    // A list holding more items than found keeps its array and clears the tail; a short one gets a new array.
    const Case cases[] = {
        {5, "5/8/0/5", "2/8/0/6"},
        {0, "0/0/0/0", "2/2/0/1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.prefilled);
        int count = c.prefilled;
        // An object is passed as its own pointer, a value type by the address of its value, hence
        // &count.
        void* arguments[2] = {first->GetInstance(), &count};
        ScriptingObject* list = Scripting::CallStaticMethod(probe, "Filled", arguments);
        // Only native locals refer to the list, and the calls below can allocate, so the handle
        // keeps it from being collected until the pass ends.
        uint32_t keep = Scripting::NewGCHandle(list);
        EXPECT_EQ(state(list, "State"), c.before);
        GetComponentsForList(*root, TypeOf("Finder"), TypeOf("Finder"), false, true, false, list);
        EXPECT_EQ(state(list, "State"), c.after);
        EXPECT_EQ(state(list, "Ids"), ID(first) + "," + ID(second));
        Scripting::FreeGCHandle(keep);
    }
}

TEST_F(ScriptSearches, ComponentByNameTriesEngineClassesThenScripts)
{
    Norvo::GameObject* root = MakeGameObject("root");
    MonoBehaviour* finder = AddScriptTo(*root, "SpecialFinder");
    MonoBehaviour* bystander = AddScriptTo(*root, "Bystander");
    // Finder gets a script asset and Bystander none. That is why the short name "Finder" is found,
    // while Bystander answers only to its full name with the namespace.
    auto* script =
        static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    script->Init("", "Finder", "Game", "Assembly-CSharp.dll", false);
    script->AwakeFromLoad(kDefaultAwakeFromLoad);
    struct Case
    {
        const char* name;
        std::string expected;
    };
    // Both scripts are Behaviours, and the lookup returns a single component, so "Behaviour" gives
    // finder, the one added first.
    const Case cases[] = {
        {"Transform", ID(root->GetTransform())},
        {"Behaviour", ID(finder)},         // engine class names match derived components
        {"Finder", ID(finder)},            // the script asset's class, or one derived from it
        {"Game.Bystander", ID(bystander)}, // no script asset: the component's full class name
        {"Bystander", "null"},
        {"", "null"},
        {"GameObject", "null"}, // not a component class
    };
    for (const Case& c : cases)
        EXPECT_EQ(ID(Scripting::GetComponentByName(*root, c.name)), c.expected) << c.name;
}

TEST_F(ScriptSearches, FindObjectsOfTypeFiltersByModeAndReportsBadTypes)
{
    Norvo::GameObject* inactive = MakeGameObject("inactive");
    MonoBehaviour* active = AddScriptTo(*host, "Finder");
    MonoBehaviour* onInactive = AddScriptTo(*inactive, "SpecialFinder");
    MonoBehaviour* dontSave = AddScriptTo(*host, "Finder");
    // With this flag the script is left out in modes 0 and 1 and appears in mode 2.
    dontSave->SetHideFlags(4);
    inactive->SetActive(false);
    // Belongs to no game object, so there is no active state to test; mode 1 must still return it.
    ScriptingObject* settings = CreateScriptableObjectFromType(TypeOf("Settings"));
    ASSERT_NE(settings, nullptr);
    ScriptingObject* gameObjectType = Scripting::GetTypeObject(Scripting::GetClassForClassID(1));

    // For Finder, mode 0 gives two ids, the active script and the one on the inactive game object.
    // Mode 1 drops the inactive one, and mode 2 gives all three.
    struct Case
    {
        ScriptingObject* type;
        int mode;
        std::string expected;
    };
    // The search covers all live objects, not just those of this test, so a matching object left
    // over from elsewhere would add its id and break the exact comparison.
    const Case cases[] = {
        {TypeOf("Finder"), 0, Ascending({active->GetInstanceID(), onInactive->GetInstanceID()})},
        {TypeOf("Finder"), 1, ID(active)},
        {TypeOf("Finder"), 2,
         Ascending({active->GetInstanceID(), onInactive->GetInstanceID(), dontSave->GetInstanceID()})},
        {TypeOf("SpecialFinder"), 0, ID(onInactive)},
        {TypeOf("Settings"), 1, ID(settings)}, // scriptable objects count as scene objects
        {gameObjectType, 1, ID(host)},
        {gameObjectType, 0, Ascending({host->GetInstanceID(), inactive->GetInstanceID()})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.expected);
        EXPECT_EQ(IDs(FindAllObjectsOfType(c.type, c.mode)), c.expected);
    }

    LogCapture capture;
    EXPECT_EQ(FindAllObjectsOfType(nullptr, 0), nullptr);
    EXPECT_TRUE(capture.Contains("FindAllObjectsOfType: Invalid Type"));
    EXPECT_EQ(FindAllObjectsOfType(TypeOf("NotAScript"), 0), nullptr);
    EXPECT_TRUE(capture.Contains(
        "FindAllObjectsOfType: The type has to be derived from NorvoEngine.Object. Type is NotAScript."));
    // Listener passes the type check but has no instance. IDs would print "null" for a null array,
    // so the empty text shows that an array came back.
    EXPECT_EQ(IDs(FindAllObjectsOfType(TypeOf("Listener"), 0)), "") << "an empty array, not null";
}

TEST_F(ScriptSearches, ClassIdsOfManagedClassesFollowTheirEngineBase)
{
    struct Case
    {
        ScriptingClass* klass;
        int classID;
    };
    // A script class has no engine id of its own and takes that of its engine base, here through
    // Finder to MonoBehaviour. Engine classes give their own id, and a class without an engine
    // base gives -1.
    const Case cases[] = {
        {ScriptClass("SpecialFinder"), MonoBehaviour::kClassID},
        {ScriptClass("Settings"), MonoBehaviour::kClassID}, // ScriptableObject counts as MonoBehaviour
        {Scripting::GetClassForClassID(Transform::kClassID), Transform::kClassID},
        {Scripting::GetClassForClassID(1), 1},
        {ScriptClass("NotAScript"), -1},
        {ScriptClass("HitInfo"), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptingClassToClassIDWithBases(c.klass), c.classID) << Scripting::GetClassName(c.klass);
}
} // namespace
