// The manager as an engine object: its script set, its serialised form, the engine's own scripting
// hooks and a load whose engine assembly is missing. Each test runs on a registry of its own and makes
// its own manager, then hands context slot 5 back to the shared one.
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/EngineScriptingHooks.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCreation.h"
#include "Runtime/Mono/ScriptClasses/TextAsset.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/GenerateIDFunctor.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace
{
// Records each id it is asked about and answers with that id plus 1000, so a remap's visits and
// its results can be checked separately: 12 is recorded as 12 and comes back as 1012.
struct ShiftingFunctor : GenerateIDFunctor
{
    int GenerateInstanceID(int instanceID, TransferMetaFlags) override
    {
        seen.push_back(instanceID);
        return instanceID + 1000;
    }
    // Ids in the order they were asked for, duplicates included; an element visited twice
    // therefore shows up as an extra entry.
    std::vector<int> seen;
};

// Gives each test a fresh engine host on top of the shared managed runtime. The runtime outlives
// the tests, while the host, the native objects and the scripting hooks belong to one test and are
// undone in TearDown.
class ScriptRegistry : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        MonoTestRuntime::Get();
        playerScript = MonoTestRuntime::Get().FindClass("Assembly-CSharp.dll", "Game", "PlayerScript");
        ASSERT_NE(nullptr, playerScript);
        // Copied by value, because a test may overwrite the table this reads from; TearDown
        // assigns the copy back.
        savedHooks = GetScriptingHooks();
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        hostOptions.messages = false;
        hostOptions.managerContext = false;
        // The tests make their objects by class id through Object::Produce, so these classes are
        // registered as part of starting the host, before a test body runs.
        hostOptions.registerClasses = [&]
        {
            RegisterManagerClasses();
            NORVO_REGISTER_CLASS(TextAsset);
            NORVO_REGISTER_CLASS(MonoScript);
            NORVO_REGISTER_CLASS(MonoManager);
        };
        StartEngineHost(hostOptions);
    }

    void TearDown() override
    {
        // The order matters: whatever the test left alive is deleted first, while its class and
        // the host still exist, then the class data goes, then the host. The objects are gathered
        // into a list and deleted as one batch afterwards, so the search is over before the first
        // one dies.
        std::vector<Object*> remaining;
        Object::FindObjectsOfType(0, &remaining, false);
        DeleteObjectBatch(remaining);
        Object::CleanupAllClasses();
        StopEngineHost();
        GetScriptingHooks() = savedHooks;
        // This comes after the batch above, because a test's manager empties slot 5 when it is
        // destroyed; binding the shared manager any earlier could be undone by that.
        MonoTestRuntime::Rebind();
    }

    // A manager of this test; it takes context slot 5.
    static MonoManager* NewManager()
    {
        // The caller need not delete the manager: TearDown collects it with the other remaining
        // objects. Making a second manager in one test moves the slot to the newer one.
        return static_cast<MonoManager*>(
            Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }

    // Init adds the script to the manager bound at that moment, so a test that looks scripts up
    // makes its manager first. With an empty slot the script is still made but joins no set.
    static MonoScript* NewScript(const char* className, const char* nameSpace, const char* assembly)
    {
        MonoScript* script =
            static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        script->Init("", className, nameSpace, assembly, false);
        return script;
    }

    // The class Game.PlayerScript, found through the shared manager; it belongs to the managed
    // runtime and is not freed here.
    ScriptingClass* playerScript = nullptr;
    ScriptingHooks savedHooks;
};
} // namespace

// Both accessors have to lead to the one manager bound to the slot, and the binding has to end
// with the object.
TEST_F(ScriptRegistry, ManagerIsReachedThroughSlotFiveWhileItLives)
{
    MonoManager* manager = NewManager();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager, GetMonoManagerPtr());
    EXPECT_EQ(manager, &GetScriptingManager());
    EXPECT_EQ(6, Object::GetSuperClassID(MonoManager::kClassID));
    EXPECT_EQ("MonoManager", Object::GetClassNameForID(MonoManager::kClassID));
    // Destroyed here instead of in TearDown, so that the slot can be seen to empty; the pointer is
    // not used again afterwards.
    DestroySingleObject(manager);
    EXPECT_EQ(nullptr, GetMonoManagerPtr()) << "a destroyed manager must not stay bound";
}

// A search by class name alone can match several scripts and takes the one with the lowest
// instance id, while FindScript compares class, namespace and assembly together and so tells the
// two "Player" scripts apart.
TEST_F(ScriptRegistry, FindsTheFirstExactMatchInInstanceIDOrder)
{
    MonoManager* manager = NewManager();
    MonoScript* plain = NewScript("Player", "", "Assembly-CSharp.dll");
    MonoScript* scoped = NewScript("Player", "Game", "Assembly-CSharp.dll");
    MonoScript* other = NewScript("Enemy", "Game", "Assembly-CSharp-firstpass.dll");
    ASSERT_EQ(3u, manager->GetScripts().size()) << "Init registers the script";
    manager->RegisterScript(plain);
    EXPECT_EQ(3u, manager->GetScripts().size()) << "registering twice has no effect";

    // Which script received the lower id is not assumed: if plain had 14 and scoped 12, scoped
    // would be expected although it was made later.
    MonoScript* firstPlayer = plain->GetInstanceID() < scoped->GetInstanceID() ? plain : scoped;
    EXPECT_EQ(firstPlayer, manager->FindScriptByClassName("Player"));
    EXPECT_EQ(nullptr, manager->FindScriptByClassName("player")) << "byte comparison";

    struct Case
    {
        const char* className;
        const char* nameSpace;
        const char* assembly;
        MonoScript* expected;
    };
    // The last three rows each miss a registered script by one part: another assembly, a namespace
    // in different case, an assembly name without its extension. A near match gives null and not
    // the closest script.
    const Case cases[] = {
        {"Player", "", "Assembly-CSharp.dll", plain},
        {"Player", "Game", "Assembly-CSharp.dll", scoped},
        {"Enemy", "Game", "Assembly-CSharp-firstpass.dll", other},
        {"Enemy", "Game", "Assembly-CSharp.dll", nullptr},
        {"Player", "game", "Assembly-CSharp.dll", nullptr},
        {"Player", "Game", "Assembly-CSharp", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, manager->FindScript(c.className, c.nameSpace, c.assembly))
            << c.className << " " << c.nameSpace << " " << c.assembly;
}

// The set holds references by instance id, so destroying a script does not shrink it. A lookup
// that resolves a reference to nothing removes that entry as it passes.
TEST_F(ScriptRegistry, DeadReferencesAreErasedWhileWalking)
{
    MonoManager* manager = NewManager();
    MonoScript* kept = NewScript("Kept", "", "Assembly-CSharp.dll");
    MonoScript* gone = NewScript("Gone", "", "Assembly-CSharp.dll");
    // Ties the script to a managed class, which the search by class further down compares against.
    kept->RebuildFromClass(playerScript);
    DestroySingleObject(gone);
    // Still 2: no walk has happened since the script was destroyed.
    ASSERT_EQ(2u, manager->GetScripts().size());

    // No living script matches this name, so the walk reaches the end of the set and drops the
    // dead entry wherever it stands, taking the size from 2 to 1.
    EXPECT_EQ(nullptr, manager->FindScriptByClassName("Gone"));
    EXPECT_EQ(1u, manager->GetScripts().size());
    EXPECT_EQ(kept, manager->FindScriptForClass(playerScript));
    EXPECT_EQ(nullptr, manager->FindScriptForClass(MonoTestRuntime::FixtureClass("NorvoEngine", "Transform")));
}

// The names come from the class itself, and the finished script can be found both by its instance
// id and through the manager's set.
TEST_F(ScriptRegistry, ScriptCreatedForAClassNamesItAndJoinsTheSet)
{
    MonoManager* manager = NewManager();
    // A null class gives null and not a script without a name.
    EXPECT_EQ(nullptr, CreateMonoScriptForClass(nullptr));
    MonoScript* script = CreateMonoScriptForClass(playerScript);
    ASSERT_NE(nullptr, script);
    EXPECT_NE(0, script->GetInstanceID());
    EXPECT_EQ(script, Object::IDToPointer(script->GetInstanceID()));
    EXPECT_EQ("PlayerScript", script->GetScriptClassName());
    EXPECT_EQ("Game", script->GetNameSpace());
    EXPECT_EQ("Assembly-CSharp.dll", script->GetAssemblyName());
    EXPECT_EQ("", script->GetScript());
    EXPECT_EQ(script, manager->FindScript("PlayerScript", "Game", "Assembly-CSharp.dll"));
}

// Covers the three ways the manager's fields are transferred: written and read as bytes, remapped
// in place, and described as a type tree.
TEST_F(ScriptRegistry, TransferRoundTripsTheScriptSetAndAssemblyNames)
{
    MonoManager* written = NewManager();
    MonoScript* a = NewScript("A", "", "Assembly-CSharp.dll");
    MonoScript* b = NewScript("B", "", "Assembly-CSharp.dll");
    // The empty last name has to survive as well: dropping it would shorten the list from 4 to 3,
    // and dropping one in the middle would move the index of those behind it.
    written->GetAssemblyNames() = {"NorvoEngine.dll", "Skipped.dll", "Assembly-CSharp.dll", ""};
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*written, bytes);

    // From here on the new manager holds slot 5, so "Stale" joins this set and not the first one.
    // It gives the read something to throw away, which a merge into the old contents would leave
    // behind.
    MonoManager* read = NewManager();
    read->RegisterScript(NewScript("Stale", "", "Assembly-CSharp.dll"));
    ReadObjectFromVector(*read, bytes);
    EXPECT_EQ(written->GetScripts(), read->GetScripts()) << "reading replaces the set";
    EXPECT_EQ(written->GetAssemblyNames(), read->GetAssemblyNames());

    // The remap visits every element and the set takes the new ids.
    ShiftingFunctor shift;
    // The remap keeps the address of the functor, whose record is read once the transfer is over.
    RemapPPtrTransfer remap(kNoTransferFlags, true);
    remap.SetGenerateIDFunctor(&shift);
    written->VirtualRedirectTransfer(remap);
    std::vector<int> seen = shift.seen;
    std::sort(seen.begin(), seen.end());
    // Sorted by hand to match the sorted record, since the order of visits is not part of the
    // check; two entries also mean that no element was visited twice.
    std::vector<int> expectedSeen = {std::min(a->GetInstanceID(), b->GetInstanceID()),
                                     std::max(a->GetInstanceID(), b->GetInstanceID())};
    EXPECT_EQ(expectedSeen, seen);
    // With ids 12 and 14 the set must now hold exactly 1012 and 1014. No objects need to exist
    // under the new ids, because only the references are compared.
    ScriptingManager::ScriptSet shifted = {PPtr<MonoScript>::FromInstanceID(a->GetInstanceID() + 1000),
                                           PPtr<MonoScript>::FromInstanceID(b->GetInstanceID() + 1000)};
    EXPECT_EQ(shifted, written->GetScripts());

    TypeTree tree;
    GenerateTypeTree(*written, tree);
    EXPECT_EQ(2, tree.m_Version);
    const TypeTree* scripts = FindTypeTreeChild(tree, "m_Scripts");
    ASSERT_NE(nullptr, scripts);
    EXPECT_EQ("set", scripts->m_Type);
    // The dotted path goes down two levels, through the container's array node to the node that
    // describes one element.
    const TypeTree* element = FindTypeTreeChild(*scripts, "Array.data");
    ASSERT_NE(nullptr, element);
    EXPECT_EQ("PPtr<MonoScript>", element->m_Type);
    const TypeTree* names = FindTypeTreeChild(tree, "m_AssemblyNames");
    ASSERT_NE(nullptr, names);
    EXPECT_EQ("vector", names->m_Type);
    const TypeTree* name = FindTypeTreeChild(*names, "Array.data");
    ASSERT_NE(nullptr, name);
    EXPECT_EQ("string", name->m_Type);
}

TEST_F(ScriptRegistry, EngineHooksReleaseEveryManagedWrapper)
{
    // Overwrites the process-wide hooks; the copy saved in SetUp brings the earlier ones back.
    InstallEngineScriptingHooks();
    const ScriptingHooks& hooks = GetScriptingHooks();

    TextAsset* text =
        static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // A plain engine Object is enough as the wrapper, since the test only asks whether the native
    // side lets go of it.
    text->SetCachedScriptingObject(Scripting::NewObject(MonoTestRuntime::FixtureClass("NorvoEngine", "Object")));
    ASSERT_NE(nullptr, text->GetCachedScriptingObject());
    // Only the link to the managed side is dropped: the native asset stays alive and is read on
    // the next line.
    hooks.releaseManagedObjects();
    EXPECT_EQ(nullptr, text->GetCachedScriptingObject());
}

TEST_F(ScriptRegistry, MissingEngineAssemblyStopsTheLoadWithEmptyTables)
{
    MonoManager* manager = NewManager();
    // The engine assembly is the first name in the list. Assembly-CSharp.dll does exist, so its
    // absence from the log shows that the load stopped and not that this file failed too.
    manager->GetAssemblyNames() = {"NotThere.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"};
    // Made before the load, so that the load's messages are caught.
    LogCapture capture;
    manager->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(1, capture.CountContaining("Loading script assembly \"NotThere.dll\" failed!"));
    EXPECT_FALSE(capture.Contains("Assembly-CSharp.dll into Norvo Child Domain")) << "nothing more is loaded";
    EXPECT_FALSE(capture.Contains("- Completed reload"));
    EXPECT_TRUE(manager->GetLoadedImages().empty());
    // One entry remains even though nothing was loaded, so id 0 is still within the table; asking
    // for it below has to give null.
    EXPECT_EQ(1u, manager->GetClassIDTableSize());
    EXPECT_EQ(nullptr, manager->GetWellKnown().MonoBehaviour);
    EXPECT_EQ(nullptr, CreateObjectForClassID(0));
}

TEST_F(ScriptRegistry, ScriptReadBeforeTheManagerExistsIsMissingNotACrash)
{
    // SetUp leaves the shared manager bound, so the slot is emptied by hand; Rebind in TearDown
    // fills it again.
    SetManagerPtrInContext(ManagerContext::kMonoManager, nullptr);
    MonoScript* script = NewScript("PlayerScript", "Game", "Assembly-CSharp.dll");
    script->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(kScriptTypeClassNotFound, script->GetScriptType());
    EXPECT_EQ(nullptr, script->GetClass());
    // With no manager's map the script holds the cache's only reference: rebuilding frees the old one
    // and the script's end frees the new one (the leak checker sees both).
    EXPECT_EQ(1, script->GetScriptCache()->refCount.load());

    // The class passed in is valid. What is absent is the manager, which supplies the well-known
    // classes that a script's bases are compared with.
    script->RebuildFromClass(playerScript);
    EXPECT_EQ(-2, script->GetScriptType()) << "without well-known classes nothing counts as a script base";
    EXPECT_EQ(1, script->GetScriptCache()->refCount.load());
}

// The key text is the assembly name without its final extension, the namespace and the class,
// joined by colons. Cutting at the first dot instead would turn both System.Core.dll and
// System.Xml.dll into "System".
TEST_F(ScriptRegistry, CacheKeyKeepsTheWholeAssemblyName)
{
    struct Case
    {
        const char* assembly;
        const char* nameSpace;
        const char* className;
        const char* keyText;
    };
    const Case cases[] = {
        {"Assembly-CSharp.dll", "Game", "PlayerScript", "Assembly-CSharp:Game:PlayerScript"},
        {"System.Core.dll", "System.Linq", "Enumerable", "System.Core:System.Linq:Enumerable"},
        {"System.Xml.dll", "System.Xml", "XmlDocument", "System.Xml:System.Xml:XmlDocument"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keyText);
        ScriptingClass* klass = MonoTestRuntime::Get().FindClass(c.assembly, c.nameSpace, c.className);
        ASSERT_NE(nullptr, klass);
        MonoScriptCache* cache = BuildScriptCache(klass, 0);
        // The test takes a reference of its own before it reads the cache, and gives back exactly
        // that one at the end of the loop.
        RetainScriptCache(cache);
        // The expected key comes from the same hash function, so this pins down the text that is
        // hashed and not the hash's output.
        EXPECT_EQ(ScriptCacheHash(c.keyText, std::strlen(c.keyText), 0xD00DD00D), cache->key);
        EXPECT_EQ(klass, cache->klass);
        ReleaseScriptCache(cache);
    }
}

namespace
{
// The hook is a plain function without a context argument, so the names reach the test through
// this global; it is cleared before the builds whose calls are counted.
std::vector<std::string> g_RPCNames;
void CollectRPCName(const char* name)
{
    // Stores a copy of the text, so the list does not depend on how long the caller's pointer
    // stays valid.
    g_RPCNames.push_back(name);
}
} // namespace

// No manager is made here: the shared one is still in slot 5 and supplies the RPC class that marks
// the methods.
TEST_F(ScriptRegistry, RPCMethodsOfTheClassAndItsBasesReachTheHookOncePerBuild)
{
    ScriptingClass* networked = MonoTestRuntime::Get().FindClass("Assembly-CSharp.dll", "Game", "NetworkedScript");
    ASSERT_NE(nullptr, networked);
    ASSERT_NE(nullptr, MonoTestRuntime::Get().GetWellKnown().RPC);
    g_RPCNames.clear();
    // Set before the build, because the names are reported while the cache is being built.
    SetRPCRegistrationHook(&CollectRPCName);
    MonoScriptCache* cache = BuildScriptCache(networked, 0);
    RetainScriptCache(cache);
    // Comparing whole lists checks the order too and would show a name that was reported twice.
    EXPECT_EQ(std::vector<std::string>({"Fire", "Hit", "Respawn"}), g_RPCNames) << "instance methods only";

    g_RPCNames.clear();
    // While the first reference is held, building for the same class hands back the same cache.
    EXPECT_EQ(cache, BuildScriptCache(networked, 0));
    EXPECT_TRUE(g_RPCNames.empty()) << "a shared cache is not built again";
    SetRPCRegistrationHook(nullptr);
    ReleaseScriptCache(cache);

    // The test gave up its reference just before, so this build does not merely return a cache the
    // test still holds.
    cache = BuildScriptCache(networked, 0);
    RetainScriptCache(cache);
    EXPECT_TRUE(g_RPCNames.empty()) << "no hook, no call";
    ReleaseScriptCache(cache);
}

TEST_F(ScriptRegistry, ScriptAssetBytesAndTypeTreeFollowTheFileFormat)
{
    // Name "S", order -3, hash 7, class "Cls", no namespace, assembly "A.dll", editor flag set; each
    // string is padded to 4 bytes, the closing bool is not.
    // clang-format off
    const std::vector<uint8_t> bytes = {1, 0, 0, 0, 'S', 0, 0, 0,                         // m_Name
                                        0xFD, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0,               // order, hash
                                        3, 0, 0, 0, 'C', 'l', 's', 0,                     // m_ClassName
                                        0, 0, 0, 0,                                       // m_Namespace
                                        5, 0, 0, 0, 'A', '.', 'd', 'l', 'l', 0, 0, 0, 1}; // assembly, bool
    // clang-format on
    MonoScript* script = NewScript("", "", "");
    // The input is 41 bytes: 8 for the name, 8 for order and hash, 8 for the class, 4 for the
    // empty namespace, 12 for the assembly and 1 for the flag. Numbers are stored low byte first,
    // so -3 is FD FF FF FF. The script starts with empty names, so what the getters return was
    // read from here.
    ReadObjectFromVector(*script, bytes);
    EXPECT_EQ(std::string("S"), script->GetName());
    EXPECT_EQ(-3, script->GetExecutionOrder());
    EXPECT_EQ(7u, script->GetPropertiesHash());
    EXPECT_EQ("Cls", script->GetScriptClassName());
    EXPECT_EQ("", script->GetNameSpace());
    EXPECT_EQ("A.dll", script->GetAssemblyName());
    std::vector<uint8_t> written;
    WriteObjectToVector(*script, written);
    // Also covers what no getter above looks at: the editor flag and the zero padding after each
    // string.
    EXPECT_EQ(bytes, written);

    TypeTree tree;
    GenerateTypeTree(*script, tree);
    EXPECT_EQ(4, tree.m_Version);
    struct Field
    {
        const char* name;
        const char* type;
        uint32_t metaFlag;
    };
    const Field fields[] = {
        {"m_ExecutionOrder", "int", 0x10}, {"m_PropertiesHash", "unsigned int", 0x10}, {"m_ClassName", "string", 0x10},
        {"m_Namespace", "string", 0x10},   {"m_AssemblyName", "string", 0x10},         {"m_IsEditorScript", "bool", 1},
    };
    for (const Field& f : fields)
    {
        const TypeTree* node = FindTypeTreeChild(tree, f.name);
        ASSERT_NE(nullptr, node) << f.name;
        EXPECT_EQ(f.type, node->m_Type) << f.name;
        // Only bits 0x10 and 1 are compared, and both of them: a field listed with 0x10 must have
        // bit 1 clear, and the bool the other way round. Other bits may be set freely.
        EXPECT_EQ(f.metaFlag, node->m_MetaFlag & (0x10 | 1)) << f.name;
    }
}

// Scripts read on the loading thread register their caches while the main thread registers its own:
// the manager's map must take both without losing or corrupting entries.
TEST_F(ScriptRegistry, CachesRegisteredFromTwoThreadsAtOnceAllArriveAndLeave)
{
    MonoManager* manager = NewManager();
    constexpr uint32_t kPerThread = 20000;
    std::atomic<int> ready{0};
    auto registerAndRelease = [manager, &ready](uint32_t firstKey)
    {
        // Each thread counts itself in and spins until both have arrived, so the two loops
        // overlap; without this, one could finish while the other is still starting.
        ready.fetch_add(1);
        while (ready.load() < 2)
        {
        }
        // The two ranges do not meet: 1 to 20000 on the new thread and 20001 to 40000 on this one.
        // A lost entry can therefore not be explained by both using one key.
        for (uint32_t key = firstKey; key < firstKey + kPerThread; ++key)
        {
            MonoScriptCache* cache = new MonoScriptCache();
            cache->key = key;
            manager->RegisterScriptCache(cache); // the map holds its only reference
            // Even keys give up the only reference at once, so entries are removed while the other
            // thread inserts. Half of them stay: 10000 odd keys per thread.
            if (key % 2 == 0)
                manager->ReleaseScriptCache(key);
        }
    };
    std::thread loading(registerAndRelease, 1u);
    registerAndRelease(1u + kPerThread);
    // Joined before the map is read, so that the other thread's entries are complete and visible,
    // and before the counter it uses by reference goes out of scope.
    loading.join();
    for (uint32_t key = 1; key < 1 + 2 * kPerThread; ++key)
    {
        MonoScriptCache* cache = manager->GetScriptCache(key);
        // Stops at the first wrong key, as a damaged map could otherwise report thousands of
        // failures.
        ASSERT_EQ(key % 2 == 1, cache != nullptr) << "key " << key;
        if (cache)
        {
            EXPECT_EQ(key, cache->key);
        }
    }
}
