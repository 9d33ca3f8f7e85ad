#include "Runtime/Shading/FastPropertyName.h"

#include <cstring>
#include <map>

#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/GfxDevices/BuiltinShaderParams.h"
#include "Runtime/Shading/BuiltinShaderParamNames.h"

namespace
{
struct RegistryNameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};
typedef std::map<const char*, int32_t, RegistryNameLess> Registry;

const char kNoName[] = "<noninit>";
// Names are registered from the main thread, the loading thread and the graphics worker (a program's
// uniforms are looked up when it links), so the registry and the next id are used under this lock.
// Entries live until Cleanup, so a name handed out stays valid after the lock is let go.
Mutex& RegistryMutex()
{
    static Mutex* mutex = new Mutex(); // never destroyed: threads may still name properties at exit
    return *mutex;
}
Registry* gRegistry = nullptr;
int32_t gNextOrdinaryID = 0;

Registry& GetRegistry()
{
    if (!gRegistry)
    {
        InitializeBuiltinParamNames();
        gRegistry = new Registry();
    }
    return *gRegistry;
}

int32_t TaggedID(uint32_t tag, int index)
{
    return static_cast<int32_t>(tag | static_cast<uint32_t>(index));
}

int32_t NewID(const char* name)
{
    int index = 0;
    if (FindBuiltinVectorParam(name, &index))
        return TaggedID(kFastPropertyVectorTag, index);
    if (FindBuiltinMatrixParam(name, &index))
        return TaggedID(kFastPropertyMatrixTag, index);
    if (FindBuiltinTexEnvParam(name, &index))
        return TaggedID(kFastPropertyTexEnvTag, index);
    return gNextOrdinaryID++;
}

uint32_t Crc32(const char* text)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    {
        crc ^= *p;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
} // namespace

int32_t GetPropertyID(const char* name)
{
    Mutex::AutoLock lock(RegistryMutex());
    Registry& registry = GetRegistry();
    Registry::const_iterator it = registry.find(name);
    if (it != registry.end())
        return it->second;
    const int32_t id = NewID(name);
    const size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    registry.emplace(copy, id);
    return id;
}

void FastPropertyName::Init(const char* name)
{
    index = GetPropertyID(name);
}

const char* FastPropertyName::GetName(int32_t id)
{
    if (id == -1)
        return kNoName;
    // A tagged id that was never issued names nothing rather than reading past a table.
    const int builtin = GetBuiltinIndex(id);
    switch (GetTag(id))
    {
    case kFastPropertyMatrixTag:
        return builtin < kShaderMatCount ? GetBuiltinMatrixParamName(builtin) : kNoName;
    case kFastPropertyTexEnvTag:
        return builtin < kShaderTexEnvCount ? GetBuiltinTexEnvParamName(builtin) : kNoName;
    case kFastPropertyVectorTag:
        return builtin < kShaderVecCount ? GetBuiltinVectorParamName(builtin) : kNoName;
    default:
        break;
    }
    Mutex::AutoLock lock(RegistryMutex());
    if (gRegistry)
        for (const Registry::value_type& entry : *gRegistry)
            if (entry.second == id)
                return entry.first;
    return kNoName;
}

uint32_t FastPropertyName::HashName(const char* name)
{
    return Crc32(name) & 0x0FFFFFFFu;
}

int32_t FastPropertyName::FindByNameHash(uint32_t hash)
{
    int32_t found = -1;
    Mutex::AutoLock lock(RegistryMutex());
    if (gRegistry)
        for (const Registry::value_type& entry : *gRegistry)
            if (HashName(entry.first) == hash)
                found = entry.second;
    return found;
}

void FastPropertyName::Cleanup()
{
    Mutex::AutoLock lock(RegistryMutex());
    if (gRegistry)
    {
        for (const Registry::value_type& entry : *gRegistry)
            delete[] entry.first;
        delete gRegistry;
        gRegistry = nullptr;
    }
    CleanupBuiltinParamNames();
}
