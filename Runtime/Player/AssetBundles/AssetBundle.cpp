/*
 * Reads a bundle's tables, finds assets by name and class, and decides whether the bundle fits the
 * running player. Transfer fills the container and the preload table; look-ups work on a range of
 * container entries, which CollectAssets resolves, loading each match's slice of the preload
 * table. CheckCompatibility compares hashes stored in the bundle with the player's own, the script
 * hashes coming through one lookup shared by all bundles. The setters near the end carry the
 * ownership rules for the stream, cache record and file list.
 */
#include "Runtime/Player/AssetBundles/AssetBundle.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Foundation/Utility/StringUtility.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Settings/BuildSettings.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AssetBundle)

namespace
{
const AssetBundleScriptHashLookup* s_ScriptHashLookup = nullptr;
const int kHideFlagsDontSave = 4;

// A container entry in a form that can be read into: the multimap's own pair has a const key.
struct ContainerPair
{
    NORVO_DECLARE_SERIALIZE(pair)

    std::string first;
    AssetInfo second;
};

template <class TransferFunction> void ContainerPair::Transfer(TransferFunction& transfer)
{
    TRANSFER(first);
    TRANSFER(second);
}

// The container travels as an array of pairs; reading keeps duplicate keys.
struct ContainerArray
{
    std::vector<ContainerPair> entries;
};
} // namespace

template <> struct SerializeTraits<ContainerArray>
{
    static const char* GetTypeString() { return "map"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(ContainerArray& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.entries, kNoTransferMetaFlags);
    }
};

void SetAssetBundleScriptHashLookup(const AssetBundleScriptHashLookup* lookup)
{
    s_ScriptHashLookup = lookup;
}

template <class TransferFunction> void AssetInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(preloadIndex);
    TRANSFER(preloadSize);
    TRANSFER(asset);
}

template <class TransferFunction> void AssetBundleScriptInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(className);
    TRANSFER(nameSpace);
    TRANSFER(assemblyName);
    TRANSFER(hash);
}

template <class TransferFunction> void AssetBundleClassHash::Transfer(TransferFunction& transfer)
{
    TRANSFER(first);
    TRANSFER(second);
}

AssetBundle::AssetBundle(MemLabel label) : NamedObject(label)
{
    SetHideFlags(kHideFlagsDontSave);
}

AssetBundle::~AssetBundle()
{
    if (m_SourceStream)
        m_SourceStream->Release();
    m_SourceStream = nullptr;
    NORVO_DELETE(m_CachedRecord, kMemFile);
    m_CachedRecord = nullptr;
}

template <class TransferFunction> void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    TRANSFER(m_PreloadTable);

    // Readers and writers are not told apart here, so the container is copied out, visited and
    // rebuilt in each case.
    ContainerArray container;
    container.entries.reserve(m_Container.size());
    for (const AssetBundleContainer::value_type& entry : m_Container)
        container.entries.push_back(ContainerPair{entry.first, entry.second});
    transfer.Transfer(container, "m_Container");
    // Rebuilt after every visitor: reading fills it, remapping may have changed the references.
    // Equal keys go in behind each other, so the order survives.
    m_Container.clear();
    for (const ContainerPair& pair : container.entries)
        m_Container.insert(std::make_pair(pair.first, pair.second));

    TRANSFER(m_MainAsset);
    TRANSFER(m_ScriptCompatibility);
    TRANSFER(m_ClassCompatibility);
    TRANSFER(m_RuntimeCompatibility);
}

NORVO_IMPLEMENT_TRANSFER(AssetBundle)

AssetBundle::range AssetBundle::FindInContainer(const std::string& name) const
{
    // Only the query is lowered, so keys must already be lower case: "Assets/Hero.PNG" finds
    // "assets/hero.png", while a key stored with a capital is never found.
    return m_Container.equal_range(ToLowerAscii(name));
}

bool AssetBundle::Contains(const std::string& name) const
{
    range found = FindInContainer(name);
    return found.first != found.second;
}

Object* AssetBundle::Load(const std::string& name, int classID)
{
    // Several assets may share the name; the class asked for picks among them, and entries after
    // the first match are not resolved.
    range found = FindInContainer(name);
    std::vector<Object*> output;
    CollectAssets(found.first, found.second, classID, output, true);
    return output.empty() ? nullptr : output.front();
}

std::vector<Object*> AssetBundle::LoadAll(int classID)
{
    std::vector<Object*> output;
    CollectAssets(m_Container.begin(), m_Container.end(), classID, output, false);
    return output;
}

// Adds the asset itself if its class fits, otherwise a fitting component of a game object. Entries
// that don't resolve or fit neither way are passed over in silence. An entry gives at most one
// object, so LoadAll returns one component for a game object holding several that fit.
void AssetBundle::CollectAssets(iterator first, iterator last, int classID, std::vector<Object*>& output,
                                bool stopAtFirst)
{
    for (iterator it = first; it != last; ++it)
    {
        // Resolved before its preload range, because the asset's class decides whether the range
        // is wanted; entries that don't match load none.
        Object* object = it->second.asset.Get();
        if (!object)
            continue;
        if (Object::IsDerivedFromClassID(object->GetClassID(), classID))
        {
            LoadPreloadRange(it->second);
            output.push_back(object);
            if (stopAtFirst)
                return;
            continue;
        }
        if (!Object::IsDerivedFromClassID(object->GetClassID(), Norvo::GameObject::kClassID))
            continue;
        Norvo::Component* component = static_cast<Norvo::GameObject*>(object)->FindComponentDerivedFrom(classID);
        if (!component)
            continue;
        LoadPreloadRange(it->second);
        output.push_back(component);
        if (stopAtFirst)
            return;
    }
}

// Calls Get only for the loading it brings about; the pointers are dropped. With a table of 5,
// index 3 and size 4 give the range 3 to 7, so entries 3 and 4 are loaded; index -2 and size 5
// load entries 0 to 2.
void AssetBundle::LoadPreloadRange(const AssetInfo& entry)
{
    if (entry.preloadSize <= 0)
        return;
    // Widened to 64 bits before adding, so two large 32-bit values can't overflow the sum.
    const int64_t begin = entry.preloadIndex;
    const int64_t end = begin + entry.preloadSize;
    // A range reaching past the table comes from a damaged file: load what exists.
    for (int64_t i = begin < 0 ? 0 : begin; i < end && i < static_cast<int64_t>(m_PreloadTable.size()); ++i)
        m_PreloadTable[static_cast<size_t>(i)].Get();
}

Object* AssetBundle::GetMainAsset()
{
    range found = FindInContainer(std::string());
    const AssetInfo& entry = found.first != found.second ? found.first->second : m_MainAsset;
    // When the asset's object is already in memory, its preload range is not walked.
    if (!Object::IDToPointer(entry.asset.GetInstanceID()))
        LoadPreloadRange(entry);
    return m_MainAsset.asset.Get();
}

// Runs three tests in order: script hashes, class hashes, then the runtime mark. The first two go
// through their whole list before failing, so one attempt logs every mismatch of that kind; a
// script failure ends the check before the classes are looked at.
bool AssetBundle::CheckCompatibility(const std::string& bundleName, std::string& error) const
{
    error.clear();
    bool scriptsFailed = false;
    for (const AssetBundleScriptInfo& script : m_ScriptCompatibility)
    {
        uint32_t current = 0;
        // With no lookup, or no such script loaded, there is nothing to compare with and the
        // script passes.
        if (!s_ScriptHashLookup || !s_ScriptHashLookup->getScriptHash ||
            !s_ScriptHashLookup->getScriptHash(script.className, script.nameSpace, script.assemblyName, &current))
            continue;
        if (current == script.hash)
            continue;
        const std::string fullName =
            script.nameSpace.empty() ? script.className : script.nameSpace + "." + script.className;
        ReportLogMessage(Format("AssetBundle loading failed because the %s script serialization hash does not "
                                "match. Supported: %08x, loading: %08x\n",
                                fullName.c_str(), current, script.hash),
                         0, "", __LINE__, kLogModeWarning);
        scriptsFailed = true;
    }
    if (scriptsFailed)
    {
        error = Format("The asset bundle '%s' could not be loaded because it references scripts that are not "
                       "compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.",
                       bundleName.c_str());
        return false;
    }

    bool classesFailed = false;
    const BuildSettings* settings = GetBuildSettingsPtr();
    for (const AssetBundleClassHash& entry : m_ClassCompatibility)
    {
        // Zero means there is no hash to compare with, because build settings are absent or gave 0
        // for the class; such a class passes.
        const uint32_t current = settings ? settings->GetRuntimeClassHash(entry.first) : 0;
        if (current == 0 || current == entry.second)
            continue;
        ReportLogMessage(Format("AssetBundle loading failed because the %s class serialization hash does not "
                                "match. Supported: %08x, loading: %08x\n",
                                Object::GetClassNameForID(entry.first).c_str(), current, entry.second),
                         0, "", __LINE__, kLogModeWarning);
        classesFailed = true;
    }
    if (classesFailed)
    {
        error = Format("The asset bundle '%s' could not be loaded because it contains run-time classes of "
                       "incompatible version. Rebuild the AssetBundle to fix this error.",
                       bundleName.c_str());
        return false;
    }

    // GetOrCreateAssetBundleObject sets 0 on an object it had to make itself. Its two hash lists
    // are empty, so it gets this far and is refused here.
    if (m_RuntimeCompatibility == 0)
    {
        error = Format("The asset bundle '%s' could not be loaded because it is not compatible with this newer "
                       "version of the Norvo runtime. Rebuild the AssetBundle to fix this error.",
                       bundleName.c_str());
        return false;
    }
    return true;
}

void AssetBundle::SetSourceStream(WebStream* stream)
{
    // Retained before the old one is released: setting the same stream again could otherwise drop
    // its last reference. Null just lets go of the current stream.
    if (stream)
        stream->Retain();
    if (m_SourceStream)
        m_SourceStream->Release();
    m_SourceStream = stream;
}

void AssetBundle::SetCachedRecord(CachedAssetBundleRecord* record)
{
    // Setting the same record again must not free it; another record, or null, frees the old one.
    if (record != m_CachedRecord)
        NORVO_DELETE(m_CachedRecord, kMemFile);
    m_CachedRecord = record;
}

void AssetBundle::SetFileList(AssetBundleFileList* files)
{
    if (files != m_FileList)
        NORVO_DELETE(m_FileList, kMemFile);
    m_FileList = files;
}

AssetBundleFileList* AssetBundle::TakeFileList()
{
    // Hands ownership to the caller: with the member nulled, a later SetFileList has nothing to
    // free.
    AssetBundleFileList* files = m_FileList;
    m_FileList = nullptr;
    return files;
}

void RegisterAssetBundleClasses()
{
    NORVO_REGISTER_CLASS(AssetBundle);
}
