// The class-id registry: class infos by id and by name, start-up callbacks, the derived-from bit table,
// the module table and Object::Produce.
#include <cstring>
#include <map>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectInternal.h"

namespace
{
struct CStringLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

struct ClassCallbacks
{
    ClassCallback registerClass = nullptr;
    ClassCallback initialize = nullptr;
    ClassCallback postInitialize = nullptr;
    ClassCallback cleanup = nullptr;
};

struct ClassRegistry
{
    std::map<int, ClassInfo*> classes;
    // Keys point into the ClassInfo names.
    std::map<const char*, int, CStringLess> names;
    std::vector<uint32_t> registered;
    std::vector<uint32_t> derivedFrom;
    int classCount = 0;
};

enum : int
{
    kMaxModuleCount = 10
};

ClassRegistry* s_Registry = nullptr;
std::vector<ClassCallbacks>* s_Callbacks = nullptr;
ModuleDescriptor s_Modules[kMaxModuleCount];
int s_ModuleCount = 0;
ClassRegistrationHooks s_RegistrationHooks;
const std::string s_EmptyClassName;

ClassRegistry& Registry()
{
    if (!s_Registry)
        Object::StaticInitialize();
    return *s_Registry;
}

inline void WriteBit(std::vector<uint32_t>& bits, int index, bool value)
{
    uint32_t mask = 1u << (index & 31);
    if (value)
        bits[static_cast<size_t>(index) >> 5] |= mask;
    else
        bits[static_cast<size_t>(index) >> 5] &= ~mask;
}

// Runs one of the four callbacks of every record in ascending class id. The vector is looked up again
// after every call: a callback may register further callbacks and grow it.
void CallEachCallback(ClassCallback ClassCallbacks::*which)
{
    for (size_t i = 0; s_Callbacks && i < s_Callbacks->size(); ++i)
    {
        ClassCallback callback = (*s_Callbacks)[i].*which;
        if (callback)
            callback();
    }
}

void EnsureBuiltinModules()
{
    if (s_ModuleCount == 0 && s_RegistrationHooks.registerBuiltinModules)
        s_RegistrationHooks.registerBuiltinModules();
}
} // namespace

void CreateClassRegistry()
{
    if (!s_Registry)
        s_Registry = NORVO_NEW(ClassRegistry, kMemBaseObject);
}

void DestroyClassRegistry()
{
    if (s_Registry)
    {
        for (auto& entry : s_Registry->classes)
            NORVO_DELETE(entry.second, kMemPermanent);
        NORVO_DELETE(s_Registry, kMemBaseObject);
        s_Registry = nullptr;
    }
    NORVO_DELETE(s_Callbacks, kMemPermanent);
    s_Callbacks = nullptr;
    s_ModuleCount = 0;
}

void Object::StaticInitialize()
{
    CreateClassRegistry();
    CreateInstanceIDMap();
}

const uint32_t* Object::s_DerivedFromBits = nullptr;
unsigned Object::s_DerivedFromCount = 0;

void Object::StaticDestroy()
{
    DestroyInstanceIDMap();
    s_DerivedFromCount = 0;
    s_DerivedFromBits = nullptr;
    DestroyClassRegistry();
    ResetRunTimeInstanceIDCounter();
}

void Object::RegisterClassStatic()
{
    RegisterClass(kClassID, -1, "Object", static_cast<int>(sizeof(Object)), nullptr, true);
}

void Object::RegisterClass(int classID, int baseClassID, const char* name, int size, ObjectFactory factory,
                           bool isAbstract)
{
    ClassRegistry& registry = Registry();
    if (registry.classes.count(classID))
        return;
    ClassInfo* info = NORVO_NEW(ClassInfo, kMemPermanent);
    auto base = registry.classes.find(baseClassID);
    info->base = base != registry.classes.end() ? base->second : nullptr;
    info->factory = factory;
    info->classID = classID;
    info->name = name ? name : "";
    info->size = size;
    info->isAbstract = isAbstract;
    registry.classes.emplace(classID, info);
    registry.names.emplace(info->name.c_str(), classID);
}

void Object::RegisterClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initialize,
                                    ClassCallback postInitialize, ClassCallback cleanup)
{
    if (classID < 0)
    {
        NORVO_ERROR(Format("ClassID: %d is not a valid class id", classID));
        return;
    }
    if (!s_Callbacks)
        s_Callbacks = NORVO_NEW(std::vector<ClassCallbacks>, kMemPermanent);
    if (static_cast<size_t>(classID) >= s_Callbacks->size())
        s_Callbacks->resize(static_cast<size_t>(classID) + 1);
    ClassCallbacks& record = (*s_Callbacks)[static_cast<size_t>(classID)];
    if (record.registerClass || record.initialize || record.postInitialize || record.cleanup)
        ReportLogMessage(Format("ClassID: %d is already registered. ClassID's have to be unique", classID), 0, "",
                         __LINE__, kLogModeOutOfMemory);
    record.registerClass = registerClass;
    record.initialize = initialize;
    record.postInitialize = postInitialize;
    record.cleanup = cleanup;
}

void Object::InitializeAllClasses(int /*registeredModules*/)
{
    if (!s_Callbacks)
        return;
    CallEachCallback(&ClassCallbacks::registerClass);

    ClassRegistry& registry = Registry();
    const int count = kClassCount;
    registry.classCount = count;
    registry.derivedFrom.resize((static_cast<size_t>(count) * count + 31) / 32, 0);
    registry.registered.resize((static_cast<size_t>(count) + 31) / 32, 0);
    for (int k = 0; k < count; ++k)
    {
        auto derived = registry.classes.find(k);
        bool isRegistered = derived != registry.classes.end();
        WriteBit(registry.registered, k, isRegistered);
        if (!isRegistered)
            continue;
        for (int l = 0; l < count; ++l)
        {
            auto base = registry.classes.find(l);
            if (base == registry.classes.end())
                continue;
            bool found = false;
            for (const ClassInfo* walk = derived->second; walk; walk = walk->base)
                if (walk == base->second)
                {
                    found = true;
                    break;
                }
            WriteBit(registry.derivedFrom, k * count + l, found);
        }
    }
    s_DerivedFromBits = registry.derivedFrom.data();
    s_DerivedFromCount = static_cast<unsigned>(count);
}

void Object::CallInitializeCallbacks()
{
    CallEachCallback(&ClassCallbacks::initialize);
}

void Object::CallPostInitializeCallbacks()
{
    CallEachCallback(&ClassCallbacks::postInitialize);
}

void Object::CleanupAllClasses()
{
    if (!s_Callbacks)
        return;
    CallEachCallback(&ClassCallbacks::cleanup);
    NORVO_DELETE(s_Callbacks, kMemPermanent);
    s_Callbacks = nullptr;
}

const ClassInfo* Object::GetClassInfo(int classID)
{
    ClassRegistry& registry = Registry();
    auto it = registry.classes.find(classID);
    return it != registry.classes.end() ? it->second : nullptr;
}

int Object::GetSuperClassID(int classID)
{
    const ClassInfo* info = GetClassInfo(classID);
    return info && info->base ? info->base->classID : 0;
}

const std::string& Object::GetClassNameForID(int classID)
{
    const ClassInfo* info = GetClassInfo(classID);
    return info ? info->name : s_EmptyClassName;
}

int Object::GetClassIDByName(const std::string& name)
{
    return GetClassIDByCName(name.c_str());
}

int Object::GetClassIDByCName(const char* name)
{
    if (!name)
        return -1;
    ClassRegistry& registry = Registry();
    auto it = registry.names.find(name);
    return it != registry.names.end() ? it->second : -1;
}

bool Object::IsDerivedFromClassIDOutsideTable(int classID, int baseClassID)
{
    // Before the table is built nothing is known to derive from anything.
    const ClassRegistry* registry = s_Registry;
    if (!registry || registry->classCount == 0)
        return false;
    // Ids past the table (file-format classes such as 1011) are registered too: walk their bases.
    auto derived = registry->classes.find(classID);
    auto base = registry->classes.find(baseClassID);
    if (derived == registry->classes.end() || base == registry->classes.end())
        return false;
    for (const ClassInfo* walk = derived->second; walk; walk = walk->base)
        if (walk == base->second)
            return true;
    return false;
}

void Object::FindAllDerivedClasses(int baseClassID, std::vector<int>* classIDs, bool onlyConcrete)
{
    for (const auto& entry : Registry().classes)
    {
        if (!IsDerivedFromClassID(entry.first, baseClassID))
            continue;
        if (onlyConcrete && entry.second->isAbstract)
            continue;
        classIDs->push_back(entry.first);
    }
}

Object* Object::Produce(int classID, int instanceID, MemLabel label, ObjectCreationMode mode)
{
    const ClassInfo* info = GetClassInfo(classID);
    if (!info || !info->factory)
        return nullptr;
    Object* object = info->factory(label, mode);
    if (!object)
        return nullptr;

    if (instanceID != 0)
    {
        object->SetInstanceID(instanceID);
        object->SetCachedClassID(object->GetClassID());
        if (mode == kCreateObjectDefault)
            RegisterInstanceID(object);
        else if (mode == kCreateObjectDefaultNoLock)
            RegisterInstanceIDNoLock(object);
        return object;
    }

    if (mode == kCreateObjectDefaultNoLock)
    {
        object->SetInstanceID(TakeNextRunTimeInstanceIDNoLock());
        object->SetCachedClassID(object->GetClassID());
        RegisterInstanceIDNoLock(object);
        return object;
    }
    return AssignNewInstanceID(object);
}

void SetClassRegistrationHooks(const ClassRegistrationHooks& hooks)
{
    s_RegistrationHooks = hooks;
}

const ClassRegistrationHooks& GetClassRegistrationHooks()
{
    return s_RegistrationHooks;
}

int RegisterStaticModule(const ModuleDescriptor& descriptor)
{
    if (s_ModuleCount >= kMaxModuleCount)
    {
        NORVO_ERROR(Format("Too many modules registered (at most %d)", static_cast<int>(kMaxModuleCount)));
        return s_ModuleCount;
    }
    s_Modules[s_ModuleCount] = descriptor;
    return ++s_ModuleCount;
}

int RegisterModuleClasses(int argument)
{
    EnsureBuiltinModules();
    for (int i = 0; i < s_ModuleCount; ++i)
        if (s_Modules[i].registerClasses)
            s_Modules[i].registerClasses(argument);
    return s_ModuleCount;
}

void RegisterModuleInternalCalls()
{
    EnsureBuiltinModules();
    for (int i = 0; i < s_ModuleCount; ++i)
        if (s_Modules[i].registerInternalCalls)
            s_Modules[i].registerInternalCalls();
}

int RegisterAllClasses()
{
    RegisterCoreClasses();
    if (s_RegistrationHooks.registerBuiltinClasses)
        s_RegistrationHooks.registerBuiltinClasses();
    return RegisterModuleClasses(0);
}
