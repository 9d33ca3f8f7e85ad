#pragma once
// A clean registry with AssetBundle, a small asset class and the build settings; a persistent
// manager over a temporary data folder; and builders for bundle files and archives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTempFiles.h"
#include "tools/WebArchive/WebArchiveWriter.h"

class PathNamePersistentManager;
class BuildSettings;

class BundleTestAsset : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(BundleTestAsset, 232, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit BundleTestAsset(MemLabel label) : NamedObject(label) {}
    int32_t m_Value = 0;
};

// One asset of a bundle file: its container path and value.
struct BundleTestEntry
{
    std::string path;
    int value;
};

class AssetBundleTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // A serialized file holding an AssetBundle at path id 1 (unless withBundle is false) listing the
    // entries, whose assets follow at path ids 2, 3, ... The first entry is also the main asset;
    // with preloadAll every entry's preload range covers every asset.
    std::string MakeBundleFile(const std::vector<BundleTestEntry>& entries, bool withBundle = true,
                               uint32_t runtimeCompatibility = 1,
                               const std::vector<AssetBundleClassHash>& classHashes = {});
    std::string MakeArchive(const std::vector<WebArchiveFile>& files, bool compressed,
                            const WebArchiveWriteOptions& base = WebArchiveWriteOptions());
    // An uncompressed bundle file on disk (the archive with its last header field set to the
    // directory size); answers its path.
    std::string WriteUncompressedBundle(const std::string& name, const std::vector<WebArchiveFile>& files,
                                        const WebArchiveWriteOptions& base = WebArchiveWriteOptions());
    BuildSettings& InstallBuildSettings();
    static void DestroyAllObjects();

    SerializeTempFolder m_Folder;
    PathNamePersistentManager* m_Manager = nullptr;
    BuildSettings* m_BuildSettings = nullptr;
};

BundleTestAsset* FindTestAsset(const std::vector<Object*>& objects, int value);
