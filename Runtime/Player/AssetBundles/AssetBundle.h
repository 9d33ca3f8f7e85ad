#pragma once
// One loaded bundle (class id 142): its assets by lower-case path, the objects each asset needs
// loaded first (a range of the shared preload table), the main asset, and what decides whether the
// bundle fits this player. Main thread only. Created by the bundle loaders; destroyed only by
// UnloadAssetBundle, which also frees the file list (the destructor leaves it alone).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class WebStream;

struct AssetInfo
{
    NORVO_DECLARE_SERIALIZE(AssetInfo)

    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;
};

struct AssetBundleScriptInfo
{
    NORVO_DECLARE_SERIALIZE(AssetBundleScriptInfo)

    std::string className;
    std::string nameSpace;
    std::string assemblyName;
    uint32_t hash = 0;
};

struct AssetBundleClassHash
{
    NORVO_DECLARE_SERIALIZE(pair)

    int32_t first = 0;   // class id
    uint32_t second = 0; // serialization hash
};

// Several entries may share one path; ordered by byte-wise comparison.
typedef std::multimap<std::string, AssetInfo> AssetBundleContainer;

// One serialized file inside an uncompressed bundle file; offset counts from the file's start.
struct AssetBundleFileEntry
{
    std::string name;
    uint32_t offset = 0;
    uint32_t size = 0;
};
typedef std::vector<AssetBundleFileEntry> AssetBundleFileList;

// Filled in by whoever caches downloaded bundles: the cache entry and the paths of its files.
struct CachedAssetBundleRecord
{
    std::string entryPath;
    std::vector<std::string> filePaths;
};

// The scripting layer's answer to "which serialization hash does this script have now". Without it
// no script counts as loaded and the script check passes.
struct AssetBundleScriptHashLookup
{
    // False when no such script class is loaded.
    bool (*getScriptHash)(const std::string& className, const std::string& nameSpace, const std::string& assemblyName,
                          uint32_t* hash);
};
// Null removes the lookup; the table must outlive its use.
void SetAssetBundleScriptHashLookup(const AssetBundleScriptHashLookup* lookup);

class AssetBundle : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(AssetBundle, ClassID::kAssetBundle, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    typedef AssetBundleContainer::const_iterator iterator;
    typedef std::pair<iterator, iterator> range;

    explicit AssetBundle(MemLabel label);
    ~AssetBundle() override;
    bool HasClassMarker() const override { return true; }

    // The name lower-cased (ASCII A to Z); every entry with exactly that key, in map order.
    range FindInContainer(const std::string& name) const;
    bool Contains(const std::string& name) const;
    // The first asset of the path that is, or is a game object holding a component that is, of
    // classID or derived from it; its preload range is loaded first. Null when none.
    Object* Load(const std::string& name, int classID);
    std::vector<Object*> LoadAll(int classID);
    Object* GetMainAsset();
    void LoadPreloadRange(const AssetInfo& entry);

    // False with the reason in error (the caller logs it); per-script and per-class mismatches are
    // logged here as warnings.
    bool CheckCompatibility(const std::string& bundleName, std::string& error) const;

    // Takes one reference; the destructor releases it.
    void SetSourceStream(WebStream* stream);
    WebStream* GetSourceStream() const { return m_SourceStream; }
    // Owned; the destructor frees it.
    void SetCachedRecord(CachedAssetBundleRecord* record);
    CachedAssetBundleRecord* GetCachedRecord() const { return m_CachedRecord; }
    // Owned by the bundle's files, not the object: UnloadAssetBundle frees it. Replacing one frees
    // the previous list.
    void SetFileList(AssetBundleFileList* files);
    AssetBundleFileList* TakeFileList();
    AssetBundleFileList* GetFileList() const { return m_FileList; }

    uint32_t m_RuntimeCompatibility = 1;
    std::vector<AssetBundleScriptInfo> m_ScriptCompatibility;
    std::vector<AssetBundleClassHash> m_ClassCompatibility;
    AssetInfo m_MainAsset;
    std::vector<PPtr<Object>> m_PreloadTable;
    AssetBundleContainer m_Container;

  private:
    void CollectAssets(iterator first, iterator last, int classID, std::vector<Object*>& output, bool stopAtFirst);

    WebStream* m_SourceStream = nullptr;
    CachedAssetBundleRecord* m_CachedRecord = nullptr;
    AssetBundleFileList* m_FileList = nullptr;
};

// Registers AssetBundle with the class registry; part of the player's built-in classes.
void RegisterAssetBundleClasses();
