/*
 * Loads the script assemblies named in m_AssemblyNames and keeps the tables that tie engine
 * classes to managed ones. AwakeFromLoad works in two steps: BeginReloadAssembly resets the old
 * state and loads the engine assembly alone, then EndReloadAssembly loads the available others and
 * rebuilds the tables. m_AssemblyNames and m_LoadedImages share one index, with a null image for
 * an assembly that is not loaded. The vtable records are published process-wide as a pointer into
 * m_ClassIDToVTable, so a change to that vector has to be followed by publishing again.
 */
#include "Runtime/Mono/ScriptClasses/MonoManager.h"

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Files/File.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/Timebase.h"
#include "Runtime/Mono/Embedding/AssemblyImageCheck.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace
{
const int kModeAssemblyLoadFailed = 68;

double NowSeconds()
{
    return static_cast<double>(TicksToNanoseconds(GetAbsoluteTimeTicks())) * 1e-9;
}

// Assembly names come from data: only plain file names inside "Managed" are accepted.
bool IsPlainFileName(const std::string& name)
{
    // "Game.dll" passes, while "../Game.dll" fails on its slash. The names "." and ".." hold no
    // separator and are refused by themselves, because they would name a folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

std::string ManagedFolderPath(const std::string& assemblyName)
{
    return AppendPathName("Managed", assemblyName);
}

// Reads the whole file into a temporary block; null when it cannot be read.
char* ReadFileToTempBuffer(const std::string& path, size_t& size)
{
    FILE* file = OpenRegularFileForReading(path);
    if (!file)
        return nullptr;
    // The size is asked of the open file and not of its path, so it belongs to the file that is
    // read. An empty file counts as unreadable.
    struct stat status;
    if (fstat(fileno(file), &status) != 0 || status.st_size <= 0)
    {
        std::fclose(file);
        return nullptr;
    }
    size = static_cast<size_t>(status.st_size);
    char* buffer = static_cast<char*>(NORVO_MALLOC(kMemTempAlloc, size));
    // A short read counts as failure, so a caller never gets a partly filled block.
    bool ok = std::fread(buffer, 1, size, file) == size;
    std::fclose(file);
    if (!ok)
    {
        NORVO_FREE(kMemTempAlloc, buffer);
        return nullptr;
    }
    // The caller owns the block and frees it under kMemTempAlloc, the label it was allocated with.
    return buffer;
}
// The runtime opens "<assembly>.mdb" itself as the assembly loads, and a FIFO there would block it for
// ever; so the symbols are handed to it from memory, read from a regular file only. A path that holds
// anything else gets a blank record, which the runtime takes as "no symbols" without opening the path.
void LoadDebugSymbols(MonoImage* image, const std::string& assemblyPath)
{
    static const uint8_t kNoSymbols[16] = {};
    const std::string symbolPath = assemblyPath + ".mdb";
    struct stat status;
    // lstat looks at the path itself, so a symbolic link whose target is gone still counts as
    // present and ends up with the blank record. Only when nothing is found at the path is nothing
    // handed over.
    if (lstat(symbolPath.c_str(), &status) != 0)
        return;
    size_t size = 0;
    char* symbols = ReadFileToTempBuffer(symbolPath, size);
    // The length is passed as an int, so a file above INT32_MAX bytes is treated like one without
    // symbols.
    if (symbols && size <= static_cast<size_t>(INT32_MAX))
        mono_debug_open_image_from_memory(image, reinterpret_cast<const uint8_t*>(symbols), static_cast<int>(size));
    else
        mono_debug_open_image_from_memory(image, kNoSymbols, static_cast<int>(sizeof(kNoSymbols)));
    if (symbols)
        NORVO_FREE(kMemTempAlloc, symbols);
}
} // namespace

NORVO_IMPLEMENT_OBJECT_CLASS(MonoManager)

template <class TransferFunction> void MonoManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TransferScripts(transfer);
    TRANSFER(m_AssemblyNames);
}

NORVO_IMPLEMENT_TRANSFER(MonoManager)

MonoManager::MonoManager(MemLabel label) : ScriptingManager(label)
{
    PublishClassIDVTables(nullptr, 0);
}

// The pointer is withdrawn only while it still refers to this manager's vector, so records
// published from elsewhere stay in place.
MonoManager::~MonoManager()
{
    // The process-wide pointer must not outlive the records it points into.
    if (GetPublishedClassIDVTables() && GetPublishedClassIDVTables() == m_ClassIDToVTable.data())
        PublishClassIDVTables(nullptr, 0);
}

int MonoManager::ReleaseResources()
{
    PublishClassIDVTables(nullptr, 0);
    return Super::ReleaseResources();
}

void MonoManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Without a root domain every runtime call below would fail hard.
    if (!IsScriptingRuntimeInitialized())
    {
        NORVO_ERROR("The scripting runtime is not running: no script assembly is loaded");
        return;
    }
    if (!BeginReloadAssembly())
        return;
    EndReloadAssembly(GetAvailableAssemblies());
}

bool MonoManager::BeginReloadAssembly()
{
    ConsolePrintfDebug("Begin MonoManager ReloadAssembly\n");
    const ScriptingHooks& hooks = GetScriptingHooks();
    // Preload work is waited for first, before the managed objects are released and the images
    // dropped.
    if (hooks.waitForPreloadOperations)
        hooks.waitForPreloadOperations();
    m_ReloadStartSeconds = NowSeconds();
    // The report does not stop the reload: the old state is still cleared and the assemblies are
    // loaded again.
    if (!m_LoadedImages.empty())
        NORVO_ERROR("Reload Assembly may not be called multiple times in the player");
    if (hooks.releaseManagedObjects)
        hooks.releaseManagedObjects();

    m_WellKnown.Clear();
    // The vector keeps its length and only its entries become null. The engine's entry has to be
    // null here, or LoadAssemblies would take the engine assembly as already loaded and skip it.
    for (ScriptingImage*& image : m_LoadedImages)
        image = nullptr;
    InstallRuntimeHooks();

    AssemblyMask engineOnly(1, true);
    // LoadAssemblies returns true on failure, so this branch is the one without a usable engine
    // assembly. The mask has a single element, so only the first name is tried.
    if (LoadAssemblies(engineOnly))
    {
        ClearAfterFailedEngineLoad();
        return false;
    }
    return true;
}

void MonoManager::ClearAfterFailedEngineLoad()
{
    m_LoadedImages.clear();
    m_ClassIDToClass.assign(1, nullptr);
    m_ClassToClassID.clear();
    m_ClassIDToVTable.clear();
    PublishClassIDVTables(nullptr, 0);
    m_WellKnown.Clear();
}

MonoManager::AssemblyMask MonoManager::GetAvailableAssemblies() const
{
    // The mask has at least one element, so the engine's entry can be set even with an empty name
    // list. With four names, entry 0 is true, entry 1 stays false, and entries 2 and 3 are true
    // only if their files exist in "Managed".
    AssemblyMask mask(m_AssemblyNames.size() > 1 ? m_AssemblyNames.size() : 1, false);
    mask[kEngineAssemblyIndex] = true;
    for (size_t i = 2; i < m_AssemblyNames.size(); ++i)
        mask[i] = IsPlainFileName(m_AssemblyNames[i]) &&
                  IsRegularFile(PathToAbsolutePath(ManagedFolderPath(m_AssemblyNames[i])));
    return mask;
}

void MonoManager::EndReloadAssembly(const AssemblyMask& mask)
{
    // The result is not needed: a script assembly that failed has been reported and has a null
    // image, and the tables are built from what did load. Loading has to come first because those
    // tables refer to classes in the images.
    LoadAssemblies(mask);
    RebuildClassIDToScriptingClass();
    SetupWellKnownClasses();

    // Behaviours and scripts are expected to arrive only after the assemblies. Finding some here
    // is reported, but the reload still completes.
    if (Object::FindAllDerivedObjects(ClassID::kMonoBehaviour, nullptr, false) != 0)
        NORVO_ERROR("Object::FindAllDerivedObjects (ClassID(MonoBehaviour), NULL) != 0");
    if (Object::FindAllDerivedObjects(ClassID::kMonoScript, nullptr, false) != 0)
        NORVO_ERROR("Object::FindAllDerivedObjects (ClassID(MonoScript), NULL) != 0");
    ConsolePrintfDebug("- Completed reload, in %6.3f seconds\n", NowSeconds() - m_ReloadStartSeconds);
}

// Takes an assembly from file to bytes, to a checked image, to a loaded assembly. loaded becomes
// true only after the last step; an earlier failure returns null, with the temporary bytes freed.
ScriptingImage* MonoManager::LoadAssemblyImage(const std::string& name, bool& loaded)
{
    loaded = false;
    if (!IsPlainFileName(name))
        return nullptr;
    std::string path = ManagedFolderPath(name);
    std::string absolutePath = PathToAbsolutePath(path);

    size_t size = 0;
    char* bytes = ReadFileToTempBuffer(absolutePath, size);
    if (!bytes)
        return nullptr;
    // The runtime stops the process on damaged metadata, so the bytes are checked before it sees them.
    std::string damage;
    if (!CheckAssemblyImage(reinterpret_cast<const uint8_t*>(bytes), size, damage))
    {
        NORVO_ERROR(Format("The assembly %s is damaged (%s) and was not loaded", path.c_str(), damage.c_str()));
        NORVO_FREE(kMemTempAlloc, bytes);
        return nullptr;
    }

    MonoImage* result = nullptr;
    MonoImageOpenStatus status = MONO_IMAGE_OK;
    // The runtime keeps its own copy of the bytes.
    MonoImage* image =
        mono_image_open_from_data_with_name(bytes, static_cast<uint32_t>(size), 1, &status, 0, absolutePath.c_str());
    if (!image)
    {
        ConsolePrintf("Failed loading assembly %s\n", path.c_str());
    }
    else
    {
        ConsolePrintfDebug("Loading %s into Norvo Child Domain\n", absolutePath.c_str());
        LoadDebugSymbols(image, absolutePath);
        MonoAssembly* assembly = mono_assembly_load_from_full(image, absolutePath.c_str(), &status, 0);
        if (!assembly)
            ConsolePrintf("Failed loading assembly '%s'\n", path.c_str());
        else
        {
            // The image is taken from the assembly and not from the handle opened above, because
            // the runtime may answer with an assembly it had already loaded.
            result = mono_assembly_get_image(assembly);
            loaded = true;
        }
        // The assembly holds its own reference to the image.
        mono_image_close(image);
    }
    NORVO_FREE(kMemTempAlloc, bytes);
    return result;
}

// Returns true if an assembly failed. Names beyond the end of the mask are not touched, while
// entries masked out are set to null. After the engine-only pass, a mask of true, false, true,
// true keeps image 0, clears entry 1 and loads 2 and 3.
bool MonoManager::LoadAssemblies(const AssemblyMask& mask)
{
    // No names means nothing to load, which counts as success.
    if (m_AssemblyNames.empty())
        return false;
    bool failed = false;
    bool loadedEngineLevel = false;
    for (size_t i = 0; i < mask.size() && i < m_AssemblyNames.size(); ++i)
    {
        if (!mask[i])
        {
            if (i < m_LoadedImages.size())
                m_LoadedImages[i] = nullptr;
            continue;
        }
        // The vector grows before the load is tried, so a failed assembly still has its null entry
        // and later indices keep matching m_AssemblyNames.
        if (m_LoadedImages.size() < i + 1)
            m_LoadedImages.resize(i + 1, nullptr);
        // Index 1 is never loaded by the player, whatever its name.
        if (i == kNeverLoadedAssemblyIndex)
            continue;
        // The second pass of a reload meets the engine image from the first pass here and keeps
        // it.
        if (i == kEngineAssemblyIndex && m_LoadedImages[i])
            continue;

        bool loaded = false;
        m_LoadedImages[i] = LoadAssemblyImage(m_AssemblyNames[i], loaded);
        if (i < 2 && loaded)
            loadedEngineLevel = true;
        if (!loaded)
        {
            // A failure is reported and the loop goes on, so one bad assembly does not keep the
            // others out.
            ReportLogMessage("Loading script assembly \"" + m_AssemblyNames[i] + "\" failed!", 0, "", __LINE__,
                             kModeAssemblyLoadFailed, 0, GetInstanceID());
            failed = true;
        }
    }
    // Runs only in the pass that loaded the engine assembly. The second pass skips that assembly,
    // so the handler is registered once per reload.
    if (loadedEngineLevel)
        Scripting::CallStaticMethodByName("UnhandledExceptionHandler", "RegisterUECatcher", nullptr);
    return failed;
}

// Looks in one of three places, chosen by the assembly name: the runtime's core library, the
// listed assemblies, or whatever the runtime finds under that name.
ScriptingClass* MonoManager::FindClass(const char* assemblyName, const char* nameSpace, const char* className)
{
    if (std::strcmp(assemblyName, "mscorlib.dll") == 0)
        return mono_class_from_name(mono_get_corlib(), nameSpace, className);

    int index = GetAssemblyIndexFromName(assemblyName);
    if (index >= 0)
    {
        // A listed assembly that is not loaded ends the search. Going on to the lookup by name
        // could bring in an assembly that the loader had turned down.
        if (static_cast<size_t>(index) >= m_LoadedImages.size() || !m_LoadedImages[static_cast<size_t>(index)])
            return nullptr;
        return mono_class_from_name(m_LoadedImages[static_cast<size_t>(index)], nameSpace, className);
    }

    // Not listed: loaded by name through the runtime (its search path), never from a data-given path.
    std::string name = assemblyName;
    // The runtime expects the simple name, so "System.Core.dll" becomes "System.Core". The length
    // test keeps the subtraction from wrapping and leaves a bare ".dll" as it is.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
        name.resize(name.size() - 4);
    if (!IsPlainFileName(name))
        return nullptr;
    MonoImageOpenStatus status = MONO_IMAGE_OK;
    MonoAssembly* assembly = mono_assembly_load_with_partial_name(name.c_str(), &status);
    if (!assembly)
        return nullptr;
    return mono_class_from_name(mono_assembly_get_image(assembly), nameSpace, className);
}

ScriptingClass* MonoManager::FindClassInLoadedAssemblies(const char* nameSpace, const char* className) const
{
    // The core library is searched first and the images follow in index order, so the first match
    // wins when two assemblies hold a class of the same full name.
    if (MonoClass* klass = mono_class_from_name(mono_get_corlib(), nameSpace, className))
        return klass;
    for (ScriptingImage* image : m_LoadedImages)
    {
        if (!image)
            continue;
        if (MonoClass* klass = mono_class_from_name(image, nameSpace, className))
            return klass;
    }
    return nullptr;
}

int MonoManager::GetAssemblyIndexFromName(const std::string& name) const
{
    // The match is exact, extension and case included: "Game" does not find "Game.dll".
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
        if (m_AssemblyNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

int MonoManager::GetAssemblyIndexFromImage(ScriptingImage* image) const
{
    for (size_t i = 0; i < m_LoadedImages.size(); ++i)
        if (m_LoadedImages[i] == image)
            return static_cast<int>(i);
    return -1;
}

ScriptingClass* MonoManager::FindEngineClassCandidate(const char* name)
{
    ScriptingImage* engine = GetEngineImage();
    if (!engine)
        return nullptr;
    // The main namespace is tried first, so it wins over the audio namespace when both have a
    // class of this name.
    if (MonoClass* klass = mono_class_from_name(engine, "NorvoEngine", name))
        return klass;
    return mono_class_from_name(engine, "NorvoEngine.Audio", name);
}

ScriptingClass* MonoManager::GetEngineObjectClass()
{
    return FindClass("NorvoEngine.dll", "NorvoEngine", "Object");
}

void MonoManager::RebuildClassIDToScriptingClass()
{
    // The base class has to run first, because PublishClassRecords reads the m_ClassIDToClass
    // table.
    ScriptingManager::RebuildClassIDToScriptingClass();
    PublishClassRecords();
}

void MonoManager::PublishClassRecords()
{
    // The new vector has one entry per class ID, null where no managed class exists. The
    // assignment may move its storage, so the pointer is published again once the entries are
    // filled.
    m_ClassIDToVTable.assign(m_ClassIDToClass.size(), nullptr);
    MonoDomain* domain = mono_domain_get();
    for (size_t i = 0; i < m_ClassIDToClass.size(); ++i)
        if (m_ClassIDToClass[i])
            m_ClassIDToVTable[i] = mono_class_vtable(domain, m_ClassIDToClass[i]);
    PublishClassIDVTables(m_ClassIDToVTable.data(), m_ClassIDToVTable.size());
}

void MonoManager::SetupWellKnownClasses()
{
    FillWellKnownScriptingClasses(*this, m_WellKnown);

    // Wrapper field offsets as the runtime laid them out for this build of the engine's Object.
    if (m_WellKnown.Object)
    {
        MonoClassField* instanceID = mono_class_get_field_from_name(m_WellKnown.Object, "m_InstanceID");
        MonoClassField* cachedPtr = mono_class_get_field_from_name(m_WellKnown.Object, "m_CachedPtr");
        // The offsets are set only as a pair; if either field is missing, the earlier ones stay in
        // force.
        if (instanceID && cachedPtr)
            Scripting::SetWrapperFieldOffsets(static_cast<int>(mono_field_get_offset(instanceID)),
                                              static_cast<int>(mono_field_get_offset(cachedPtr)));
    }

    if (m_WellKnown.StackTraceUtility_SetProjectFolder.IsNull())
        return;
    // Calling managed code needs a thread attached to the runtime. On another thread the problem
    // is reported and the project folder is not set.
    if (!Scripting::IsCurrentThreadAttached())
    {
        Scripting::ReportThreadNotAttached();
        return;
    }
    std::string folder = GetBasePath();
    // A base path "/data/app" is sent as "/data/app/". An empty one stays empty, since adding the
    // slash would turn it into the file system's root.
    if (!folder.empty())
        folder += "/";
    ScriptingInvocation invocation(m_WellKnown.StackTraceUtility_SetProjectFolder);
    invocation.arguments.AddString(folder.c_str());
    invocation.InvokeDiscardingException();
}

MonoManager& GetMonoManager()
{
    return static_cast<MonoManager&>(GetManagerFromContext(ManagerContext::kMonoManager));
}

MonoManager* GetMonoManagerPtr()
{
    return static_cast<MonoManager*>(GetManagerPtrFromContext(ManagerContext::kMonoManager));
}

ScriptingManager& GetScriptingManager()
{
    return GetMonoManager();
}

// Returns 0 when no script belongs to the class.
int MonoManager::FindScriptInstanceIDForClass(ScriptingClass* klass)
{
    MonoScript* script = FindScriptForClass(klass);
    return script ? script->GetInstanceID() : 0;
}
