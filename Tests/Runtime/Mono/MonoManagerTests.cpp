/*
 * Checks the script manager on the one runtime that the whole test process shares: which listed
 * assemblies it loads or refuses, how it finds classes by name or class ID, and what it logs on
 * the way. The first MonoTestRuntime::Get() starts the runtime and keeps the log of that start,
 * which later assertions read through StartupOutput(). Two tests swap the manager's assembly names
 * and reload; they must put the saved names back and load again, because the tests after them use
 * the same manager.
 */
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
size_t Occurrences(const std::string& text, const std::string& fragment)
{
    size_t count = 0;
    // The search resumes one character after the last match began, so overlapping matches count:
    // "aa" occurs twice in "aaa".
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}
} // namespace

TEST(MonoManagerLoading, LoadsListedAssembliesThatExistAndNeverIndexOne)
{
    MonoManager& manager = MonoTestRuntime::Get();
    const std::string& output = MonoTestRuntime::StartupOutput();
    std::string managed = MonoTestRuntime::ManagedFolder();

    EXPECT_NE(std::string::npos, output.find("Begin MonoManager ReloadAssembly"));
    // A count of exactly one also catches an assembly that is loaded twice during the start.
    EXPECT_EQ(1u, Occurrences(output, "Loading " + managed + "/NorvoEngine.dll into Norvo Child Domain"));
    EXPECT_EQ(1u, Occurrences(output, "Loading " + managed + "/Assembly-CSharp.dll into Norvo Child Domain"));
    EXPECT_EQ(std::string::npos, output.find("Assembly-CSharp-firstpass.dll")) << "index 1 is never loaded";
    EXPECT_EQ(std::string::npos, output.find("Missing-Plugin")) << "a missing file is skipped silently";
    EXPECT_NE(std::string::npos, output.find("- Completed reload, in "));

    const std::vector<ScriptingImage*>& images = manager.GetLoadedImages();
    // The list grows only to the highest index loaded.
    ASSERT_EQ(3u, images.size());
    // The runtime lists four names. Index 3 is the missing file, so the list stops at index 2, and
    // index 1 stays as an empty slot to keep the later indices equal to their place in the names.
    EXPECT_NE(nullptr, images[0]);
    EXPECT_EQ(nullptr, images[1]);
    EXPECT_NE(nullptr, images[2]);
    EXPECT_EQ(2, manager.GetAssemblyIndexFromImage(images[2]));
    EXPECT_EQ(2, manager.GetAssemblyIndexFromName("Assembly-CSharp.dll"));
    // The lookup wants the name as it is listed, extension included; an unknown name gives -1.
    EXPECT_EQ(-1, manager.GetAssemblyIndexFromName("Assembly-CSharp"));
}

TEST(MonoManagerLoading, UnhandledExceptionCatcherIsRegisteredOnce)
{
    MonoTestRuntime::Get();
    ScriptingClass* catchers = MonoTestRuntime::FixtureClass("NorvoTests", "ExceptionCatchers");
    ASSERT_NE(nullptr, catchers);
    ScriptingInvocation count(Scripting::FindMethod(catchers, "Count", 0, 0));
    ScriptingObject* exception = nullptr;
    // UnboxInt gives 0 for a null result, so a call that throws cannot pass for the expected 1.
    int registrations = MonoTestRuntime::UnboxInt(count.Invoke(&exception));
    EXPECT_EQ(1, registrations);
}

TEST(MonoManagerLoading, ProjectFolderIsHandedToManagedCodeWithATrailingSlash)
{
    MonoTestRuntime::Get();
    ScriptingInvocation get(MonoTestRuntime::FixtureMethod("StackTraceProbe", "ProjectFolder"));
    ScriptingObject* exception = nullptr;
    ScriptingString* folder = reinterpret_cast<ScriptingString*>(get.Invoke(&exception));
    // Get() sets the data folder as the base path before the runtime starts, and that folder plus
    // one slash is what managed code must have received.
    EXPECT_EQ(MonoTestRuntime::DataFolder() + "/", Scripting::ManagedStringToStdString(folder));
}

TEST(MonoManagerLoading, FailedAssemblyIsReportedAndUnsafeNamesAreRefused)
{
    MonoManager& manager = MonoTestRuntime::Get();
    // This has to be a copy: GetAssemblyNames() returns a reference to the manager's own list,
    // which the loop overwrites.
    std::vector<std::string> saved = manager.GetAssemblyNames();
    struct Case
    {
        const char* name;
        bool inMask;
    };
    // A listed name is a file inside "Managed": paths read from data must not reach other files.
    const Case cases[] = {
        {"../Managed/Assembly-CSharp.dll", false},
        {"/etc/passwd", false},
        {"..", false},
        {"Missing-Plugin.dll", false},
        {"Assembly-CSharp.dll", true},
    };
    for (const Case& c : cases)
    {
        // The name under test always takes index 2, so bit 2 of the mask and image 2 hold its
        // outcome.
        manager.GetAssemblyNames() = {saved[0], saved[1], c.name};
        EXPECT_EQ(c.inMask, static_cast<bool>(manager.GetAvailableAssemblies()[2])) << c.name;
        if (c.inMask)
            continue;
        // Index 0 stays set: a clear bit would drop the loaded engine assembly.
        MonoManager::AssemblyMask forced = {true, false, true};
        // The mask sets bit 2 although GetAvailableAssemblies() left it clear, so LoadAssemblies()
        // has to refuse the name by itself. The capture starts after the availability check and
        // sees only what the load logs.
        LogCapture capture;
        // The result is true when an assembly failed to load and false when all went well, as the
        // last load of this test shows.
        EXPECT_TRUE(manager.LoadAssemblies(forced)) << c.name;
        EXPECT_EQ(1u, capture.CountContaining(std::string("Loading script assembly \"") + c.name + "\" failed!"));
        // The failed load leaves no image at index 2, not even the Assembly-CSharp.dll that was
        // there before.
        EXPECT_EQ(nullptr, manager.GetLoadedImages()[2]);
    }
    manager.GetAssemblyNames() = saved;
    // Index 2 was emptied by the failed loads, so restoring the names is not enough:
    // Assembly-CSharp.dll must be loaded again for the tests that follow.
    MonoManager::AssemblyMask again = {true, false, true};
    EXPECT_FALSE(manager.LoadAssemblies(again));
}

// Special and damaged files in the assembly folder end as a failed load, never as a hang or an abort.
TEST(MonoManagerLoading, FifoAndDamagedAssembliesAreReportedAndNotLoaded)
{
    MonoManager& manager = MonoTestRuntime::Get();
    std::vector<std::string> saved = manager.GetAssemblyNames();
    const std::string folder = MonoTestRuntime::ManagedFolder();
    const std::string fifo = folder + "/Fifo-Plugin.dll";
    const std::string damaged = folder + "/Damaged-Plugin.dll";
    // Opening a FIFO for reading normally blocks until a writer comes, and none ever does here, so
    // a loader that simply opened the file would hang. mkfifo fails on an existing path, which is
    // why the file is removed at the end.
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    std::string bytes;
    ASSERT_TRUE(ReadStringFromFile(&bytes, folder + "/Assembly-CSharp.dll"));
    // The string heap loses its last terminator: every string read from it could run off its end.
    const size_t heap = bytes.find("#Strings");
    ASSERT_NE(std::string::npos, heap);
    uint32_t offset = 0, size = 0;
    // In CLI metadata a stream header is a 4-byte offset, a 4-byte size and then the name, so the
    // two values sit 8 and 4 bytes before "#Strings". They need not be aligned in the buffer,
    // hence memcpy.
    std::memcpy(&offset, &bytes[heap - 8], 4);
    std::memcpy(&size, &bytes[heap - 4], 4);
    // The offset counts from the metadata root, which begins with "BSJB". With the root at 600, an
    // offset of 100 and a size of 40, the heap's last byte is 739, and that terminator is
    // overwritten.
    bytes[bytes.find("BSJB") + offset + size - 1] = 'x';
    // The damage goes into a copy under another name; the real Assembly-CSharp.dll is needed again
    // below.
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), damaged));

    struct Case
    {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"Fifo-Plugin.dll", "Loading script assembly \"Fifo-Plugin.dll\" failed!"},
        {"Damaged-Plugin.dll", "The assembly Managed/Damaged-Plugin.dll is damaged (string heap not terminated)"},
    };
    for (const Case& c : cases)
    {
        manager.GetAssemblyNames() = {saved[0], saved[1], c.name};
        MonoManager::AssemblyMask forced = {true, false, true};
        LogCapture capture;
        EXPECT_TRUE(manager.LoadAssemblies(forced)) << c.name;
        // A fresh capture for each case keeps the count to one load. The FIFO gives the general
        // failure message, the damaged file one that names the cause.
        EXPECT_EQ(1u, capture.CountContaining(c.message)) << capture.All();
        EXPECT_EQ(nullptr, manager.GetLoadedImages()[2]);
    }
    unlink(fifo.c_str());
    unlink(damaged.c_str());
    // As above, the names and then the image at index 2 are put back for later tests.
    manager.GetAssemblyNames() = saved;
    MonoManager::AssemblyMask again = {true, false, true};
    EXPECT_FALSE(manager.LoadAssemblies(again));
}

TEST(MonoManagerLookup, FindClassByAssemblyName)
{
    MonoManager& manager = MonoTestRuntime::Get();
    struct Case
    {
        const char* assembly;
        const char* nameSpace;
        const char* name;
        bool found;
    };
    // A listed assembly without an image finds nothing. A name with a path in it is refused even
    // though it leads to the engine assembly that is already loaded.
    const Case cases[] = {
        {"mscorlib.dll", "System", "String", true},
        {"NorvoEngine.dll", "NorvoEngine", "MonoBehaviour", true},
        {"Assembly-CSharp.dll", "Game", "PlayerScript", true},
        // listed but never loaded
        {"Assembly-CSharp-firstpass.dll", "Game", "FirstPassScript", false},
        {"Missing-Plugin.dll", "Game", "Anything", false},
        // unlisted: a class library by name, with or without ".dll"
        {"System.Core.dll", "System.Linq", "Enumerable", true},
        {"System.Core", "System.Linq", "Enumerable", true},
        {"../Managed/NorvoEngine.dll", "NorvoEngine", "Object", false},
        {"NorvoEngine.dll", "NorvoEngine", "NoSuchClass", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, manager.FindClass(c.assembly, c.nameSpace, c.name) != nullptr)
            << c.assembly << " " << c.name;

    EXPECT_NE(nullptr, manager.FindClassInLoadedAssemblies("Game", "PlayerScript"));
    // System.Int32 is found although mscorlib.dll is not among the listed names.
    EXPECT_NE(nullptr, manager.FindClassInLoadedAssemblies("System", "Int32"));
    EXPECT_NE(nullptr, FindStaticMethodInEngineNamespaces("UnhandledExceptionHandler", "RegisterUECatcher"));
    EXPECT_EQ(nullptr, FindStaticMethodInEngineNamespaces("NoSuchClass", "RegisterUECatcher"));
}

TEST(MonoManagerLookup, EngineClassMissingIsReportedUnlessOptional)
{
    MonoTestRuntime::Get();
    {
        // The inner scope ends this capture before the next begins, so the final count of zero
        // covers only the optional miss and the successful lookup.
        LogCapture capture;
        EXPECT_EQ(nullptr, GetEngineClass("NoSuchClass"));
        EXPECT_TRUE(
            capture.Contains("Mono Class NoSuchClass couldn't be found! This might lead to random crashes later on!"));
    }
    LogCapture capture;
    EXPECT_EQ(nullptr, GetEngineClass("NoSuchClass", true));
    EXPECT_NE(nullptr, GetEngineClass("Transform", false));
    EXPECT_EQ(0u, capture.Count());
}

TEST(MonoManagerWellKnown, EntriesAreFilledOrReportedInOrder)
{
    MonoManager& manager = MonoTestRuntime::Get();
    const WellKnownScriptingClasses& known = manager.GetWellKnown();
    const std::string& output = MonoTestRuntime::StartupOutput();

    EXPECT_NE(nullptr, known.MonoBehaviour);
    EXPECT_NE(nullptr, known.Object);
    EXPECT_NE(nullptr, known.System_String);
    EXPECT_NE(nullptr, known.System_Collections_IEnumerator);
    EXPECT_FALSE(known.System_Collections_IEnumerator_MoveNext.IsNull());
    EXPECT_FALSE(known.System_IDisposable_Dispose.IsNull());
    EXPECT_FALSE(known.StackTraceUtility_ExtractStringFromExceptionInternal.IsNull());
    EXPECT_NE(nullptr, known.System_Enum);
    // Asserted rather than expected, because the next line reads the array class.
    ASSERT_NE(nullptr, known.System_Single_Array);
    EXPECT_EQ(known.System_Single, Scripting::GetArrayElementClass(known.System_Single_Array));

    // The fixtures' engine assembly lacks many classes: required ones are reported, optional ones are not.
    EXPECT_EQ(1u, Occurrences(output, "Unable to find type [NorvoEngine.dll]NorvoEngine.CharacterInfo"));
    EXPECT_EQ(1u,
              Occurrences(output,
                          "Unable to find method InvokeTextureRebuilt_Internal in [NorvoEngine.dll]NorvoEngine.Font"));
    EXPECT_EQ(std::string::npos, output.find("StackTraceUtility"));
    EXPECT_EQ(1u, Occurrences(output, "Mono Class SerializePrivateVariables couldn't be found!"));
    EXPECT_EQ(std::string::npos, output.find("NetworkPlayer"));
    EXPECT_EQ(std::string::npos, output.find("RaycastHit2D"));
    EXPECT_EQ(std::string::npos, output.find("ADBannerView"));
    EXPECT_EQ(std::string::npos, output.find("LocalNotification"));
    EXPECT_EQ(std::string::npos, output.find("System.Int32")) << "core classes all exist";
    EXPECT_EQ(std::string::npos, output.find("NorvoEngine.Vector3"));
    EXPECT_EQ(std::string::npos, output.find("NorvoEngine.Resolution"));
    // A text that is absent would be at npos, the largest position. The counts above have already
    // shown that both messages are there, so this compares real places in the log.
    EXPECT_LT(output.find("NorvoEngine.CharacterInfo"), output.find("SerializePrivateVariables"));
}

TEST(MonoManagerClassIDs, ClassIDsMapToOwnOrNearestBaseClass)
{
    MonoManager& manager = MonoTestRuntime::Get();
    ScriptingClass* object = MonoTestRuntime::FixtureClass("NorvoEngine", "Object");
    ScriptingClass* component = MonoTestRuntime::FixtureClass("NorvoEngine", "Component");
    ScriptingClass* transform = MonoTestRuntime::FixtureClass("NorvoEngine", "Transform");

    // The table is indexed by class ID and the highest registered one is 114, which makes 115
    // entries, 0 to 114.
    ASSERT_EQ(115u, manager.GetClassIDTableSize());
    EXPECT_EQ(object, manager.GetCommonClass(0));
    EXPECT_EQ(transform, manager.GetCommonClass(4));
    EXPECT_EQ(component, manager.GetCommonClass(5)) << "no class of its own: the base's";
    EXPECT_EQ(nullptr, manager.GetCommonClass(3)) << "not registered";
    EXPECT_EQ(4, manager.ScriptingClassToClassID(transform));
    // Entry 5 holds Component too, by inheritance, yet the reverse lookup must give the class's
    // own ID, 2.
    EXPECT_EQ(2, manager.ScriptingClassToClassID(component));
    EXPECT_EQ(-1, manager.ScriptingClassToClassID(MonoTestRuntime::FixtureClass("NorvoTests", "Calculator")));

    ScriptingObject* made = CreateObjectForClassID(114);
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("MonoBehaviour", Scripting::GetClassName(Scripting::GetObjectClass(made)));
    EXPECT_EQ(nullptr, CreateObjectForClassID(3));
    // ID 3 is an empty entry inside the table, while 100000 lies far beyond its 115 entries; both
    // must give null.
    EXPECT_EQ(nullptr, CreateObjectForClassID(100000));
}
