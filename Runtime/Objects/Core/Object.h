#pragma once
// Root of every engine class. An object is named by its instance id for its whole life; the class-id
// registry creates objects by class id (Object::Produce) and the object-model destroy paths
// (ObjectLifetime.h) unregister the id before the destructor runs and free the memory with the label
// kept in the flag word. Objects are never deleted with `delete`.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Memory/MemoryLabels.h"
#include "Runtime/Objects/Core/InstanceIDMap.h"
#include "Runtime/Objects/Core/ObjectDefines.h"

class Object;
struct ClassInfo;
struct ObjectEventNode;
struct ScriptingObject;

// Passed from Object::Produce to the factory.
enum ObjectCreationMode : int
{
    kCreateObjectDefault = 0,           // main thread; registered under the object-map lock
    kCreateObjectFromNonMainThread = 1, // loading thread; registered later, at integration
    kCreateObjectDefaultNoLock = 2,     // the caller already holds the object-map lock
};

enum AwakeFromLoadMode : int
{
    kDefaultAwakeFromLoad = 0,
    kDidLoadFromDisk = 1,
    kDidLoadThreaded = 3,
    kInstantiateOrCreateFromCodeAwakeFromLoad = 4,
    kActivateAwakeFromLoad = 8,
};

enum ObjectEventCode : int
{
    kObjectEventBecameVisible = 0,
    kObjectEventBecameInvisible = 1,
    kObjectEventWillDestroy = 2,
    kObjectEventAnimatorClearBindings = 3,
};

typedef Object* (*ObjectFactory)(MemLabel label, int creationMode);
typedef void (*ClassCallback)();
typedef void (*ObjectEventCallback)(void* userData, Object* object, int eventCode);

// Registry entry of one class. Owned by the registry; lives until Object::StaticDestroy.
struct ClassInfo
{
    ClassInfo* base = nullptr;
    ObjectFactory factory = nullptr;
    int classID = 0;
    std::string name;
    int size = 0;
    bool isAbstract = false;
};

class Object
{
  public:
    static constexpr int kClassID = ClassID::kObject;
    static constexpr bool kIsAbstract = true;
    static const char* GetClassStringStatic() { return "Object"; }
    static void RegisterClassStatic();

    // Highest class id + 1: the size of the derived-from table's sides.
    static constexpr int kClassCount = 236;

    // Flag word layout (kept in 32 bits on every host).
    enum : uint32_t
    {
        kMemLabelMask = 0x1FFFu,
        kAllocationHeaderBit = 1u << 13,
        kHideFlagsShift = 15,
        kHideFlagsMask = 0xFu << 15,
        kPersistentBit = 1u << 19,
        kClassIDShift = 20,
        kClassIDMask = 0xFFFu << 20,
    };

    explicit Object(MemLabel label);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Frees what the object holds outside itself; nonzero when it did.
    virtual int ReleaseResources() { return 0; }
    virtual void AwakeFromLoad(AwakeFromLoadMode /*mode*/) {}
    // Loading thread, right after the object was read.
    virtual void AwakeFromLoadThreaded() {}
    virtual void CheckConsistency() {}
    virtual void ResetToDefaults() {}
    // After AddComponent.
    virtual void Reset() {}
    // Main thread, before an object read elsewhere is dropped.
    virtual void MainThreadCleanup() {}
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char* /*name*/) {}
    virtual bool HasClassMarker() const { return false; }
    virtual void SetHideFlags(int value);
    // Bytes held outside the object.
    virtual int GetMemorySize() const { return 0; }
    virtual int GetClassID() const { return kClassID; }
    virtual bool HasScriptDefinedLayout() const { return false; }

    // Object itself serializes nothing.
    template <class TransferFunction> void Transfer(TransferFunction&) {}
    virtual void VirtualRedirectTransfer(TypeTreeTransfer&) {}
    virtual void VirtualRedirectTransfer(StreamedBinaryRead&) {}
    virtual void VirtualRedirectTransfer(StreamedBinaryWrite&) {}
    virtual void VirtualRedirectTransfer(RemapPPtrTransfer&) {}

    int GetInstanceID() const { return m_InstanceID; }
    // For the registry and the persistent manager; changing the id of a registered object breaks the map.
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }

    uint32_t GetFlagWord() const { return m_Flags; }
    MemLabel GetMemoryLabel() const { return static_cast<MemLabel>(m_Flags & kMemLabelMask); }
    bool HasAllocationHeader() const { return (m_Flags & kAllocationHeaderBit) != 0; }
    int GetHideFlags() const { return static_cast<int>((m_Flags & kHideFlagsMask) >> kHideFlagsShift); }
    bool IsPersistent() const { return (m_Flags & kPersistentBit) != 0; }
    void SetIsPersistent(bool persistent);
    // The class id written into the flag word at registration (0 before).
    int GetCachedClassID() const { return static_cast<int>(m_Flags >> kClassIDShift); }
    void SetCachedClassID(int classID);
    // The registered name of the cached class id.
    const std::string& GetClassName() const;

    // The managed wrapper link (needs the scripting runtime interface to be set for the GC handle). A
    // wrapper is linked under the object-map lock; the link is read from any thread without it, and a
    // wrapper read there has its instance id and pointer, written before it was linked.
    void SetCachedScriptingObject(ScriptingObject* wrapper);
    ScriptingObject* GetCachedScriptingObject() const { return m_ScriptingObject.load(std::memory_order_acquire); }
    uint32_t GetGCHandle() const { return m_GCHandle; }

    // Event callbacks; main thread only, no lock. The most recently added runs first.
    void AddEvent(ObjectEventCallback callback, void* userData);
    void RemoveEvent(ObjectEventCallback callback, void* userData);
    bool HasEvent(ObjectEventCallback callback, void* userData) const;
    bool HasEvents() const { return m_EventIndex != nullptr; }
    void InvokeEvent(int eventCode);
    // Returns every node to the pool without calling anything.
    void RemoveAllEvents();

    // --- class-id registry (written on the main thread during start-up and shutdown only) ---
    static void RegisterClass(int classID, int baseClassID, const char* name, int size, ObjectFactory factory,
                              bool isAbstract);
    static void RegisterClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initialize,
                                       ClassCallback postInitialize, ClassCallback cleanup);
    // The argument is the result of RegisterAllClasses and is not used.
    static void InitializeAllClasses(int registeredModules = 0);
    static void CallInitializeCallbacks();
    static void CallPostInitializeCallbacks();
    static void CleanupAllClasses();

    static const ClassInfo* GetClassInfo(int classID);
    static int GetSuperClassID(int classID);
    static const std::string& GetClassNameForID(int classID);
    static int GetClassIDByName(const std::string& name);
    static int GetClassIDByCName(const char* name);
    // Inline for ids inside the table (every engine class), which the object references' type checks ask on
    // every dereference; other ids, and every id before the table is built, go through the registry.
    static bool IsDerivedFromClassID(int classID, int baseClassID)
    {
        const unsigned count = s_DerivedFromCount;
        if (static_cast<unsigned>(classID) < count && static_cast<unsigned>(baseClassID) < count)
        {
            const unsigned index = static_cast<unsigned>(classID) * count + static_cast<unsigned>(baseClassID);
            return (s_DerivedFromBits[index >> 5] >> (index & 31)) & 1u;
        }
        return IsDerivedFromClassIDOutsideTable(classID, baseClassID);
    }
    static void FindAllDerivedClasses(int baseClassID, std::vector<int>* classIDs, bool onlyConcrete);
    static Object* Produce(int classID, int instanceID, MemLabel label, ObjectCreationMode mode);

    // --- instance ids (see ObjectLifetime.h for the destroy paths) ---
    static Object* AssignNewInstanceID(Object* object);
    static void RegisterInstanceID(Object* object);
    static void RegisterInstanceIDNoLock(Object* object);
    static void RegisterLoadedObject(Object* object);
    // Main thread only: no lock. Inline: a dereference costs only the map's probe.
    static Object* IDToPointer(int instanceID)
    {
        return g_InstanceIDMap ? g_InstanceIDMap->Lookup(instanceID) : nullptr;
    }
    static Object* IDToPointerThreadSafe(int instanceID);
    static Object* IDToPointerOrLoadThreadSafe(int instanceID);
    static bool IsObjectAvailable(int instanceID);
    // Counts every object destructor that has run. A holder of raw object pointers that reads the same
    // count as when it took them knows that none of them has been freed since. Inline: the activation queue
    // reads it before every wake.
    static unsigned GetDestroyedObjectCount() { return s_DestroyedObjectCount.load(std::memory_order_relaxed); }
    // Caller holds the object-map lock.
    static void ClearLoadedInstanceIDs(int* instanceIDs, int count);
    static int FindAllDerivedObjects(int classID, std::vector<int>* instanceIDs, bool sort);
    static int FindObjectsOfType(int classID, std::vector<Object*>* objects, bool sort);
    // Moves the run-time counter out to -10000 once the global managers are loaded.
    static void BumpRunTimeInstanceIDCounter();

    static bool IsScriptingReferenceAlive(ScriptingObject* reference);
    static bool CompareBaseObjects(ScriptingObject* a, ScriptingObject* b);

    // Process-wide state: the registry maps, the bit tables and the instance-id map. StaticInitialize runs
    // before any object exists (it also runs on first use); StaticDestroy forgets every class, drops the map
    // (objects still in it are not destroyed), empties the module table and restarts the run-time ids at
    // -12. Test fixtures use the pair to start from a clean registry.
    static void StaticInitialize();
    static void StaticDestroy();

  private:
    static bool IsDerivedFromClassIDOutsideTable(int classID, int baseClassID);
    // The class registry's derived-from bits (row = class id, column = base class id) and their side; 0 until
    // InitializeAllClasses builds them and again after StaticDestroy.
    static const uint32_t* s_DerivedFromBits;
    static unsigned s_DerivedFromCount;
    // Relaxed: readers only compare it with an earlier reading on the same thread.
    static std::atomic<unsigned> s_DestroyedObjectCount;

    int m_InstanceID;
    uint32_t m_Flags;
    ObjectEventNode* m_EventIndex;
    uint32_t m_GCHandle;
    std::atomic<ScriptingObject*> m_ScriptingObject;
};

// Answers whether the allocator serving the label keeps a header for this block; set by the memory
// manager. Without it the allocation-header bit stays clear.
typedef bool (*AllocationHeaderQuery)(const void* memory, MemLabel label);
void SetAllocationHeaderQuery(AllocationHeaderQuery query);

// Registration of whole modules (ten slots).
struct ModuleDescriptor
{
    void (*registerClasses)(int argument);
    void (*registerInternalCalls)();
};
int RegisterStaticModule(const ModuleDescriptor& descriptor);
int RegisterModuleClasses(int argument);
void RegisterModuleInternalCalls();

// Filled by the application's assembly point: the built-in class registrations of the libraries above this one and
// the built-in module descriptors (registered the first time the module table is used while empty).
struct ClassRegistrationHooks
{
    void (*registerBuiltinClasses)() = nullptr;
    void (*registerBuiltinModules)() = nullptr;
};
void SetClassRegistrationHooks(const ClassRegistrationHooks& hooks);
const ClassRegistrationHooks& GetClassRegistrationHooks();

// Registers the classes of the object core, then the hooked built-in classes, then the modules; returns
// what RegisterModuleClasses returns.
int RegisterAllClasses();
void RegisterCoreClasses();
