#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Player/AssetBundles/AssetBundleLoading.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Tests/Runtime/Player/AssetBundles/AssetBundleTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const char kSameFiles[] = "can't be loaded because another asset bundle with the same files are already loaded";
const char kNotABundle[] = "The norvo3d file is not a valid asset bundle.";

class AssetBundleLoading : public AssetBundleTest
{
  protected:
    std::vector<WebArchiveFile> HeroFiles(const std::string& name = "CAB-hero-01")
    {
        return {{name, MakeBundleFile({{"assets/hero.prefab", 7}, {"assets/sword.prefab", 8}})}};
    }
    AssetBundle* FromMemory(const std::string& archive, bool checks = true)
    {
        return CreateAssetBundleFromMemoryImmediate(archive.data(), static_cast<uint32_t>(archive.size()), checks);
    }
    static int ValueAt(AssetBundle& bundle, const std::string& path)
    {
        BundleTestAsset* asset = dynamic_cast<BundleTestAsset*>(bundle.Load(path, BundleTestAsset::kClassID));
        return asset ? asset->m_Value : -1;
    }
};

class AssetBundleArchiveKinds : public AssetBundleLoading, public ::testing::WithParamInterface<bool>
{
};

TEST_P(AssetBundleArchiveKinds, LoadsTheBundleAndItsAssetsByName)
{
    AssetBundle* bundle = FromMemory(MakeArchive(HeroFiles(), GetParam()));
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->IsPersistent()) << "the bundle object of the file is used, not one made from code";
    EXPECT_STREQ(bundle->GetName(), "bundle");
    EXPECT_EQ(ValueAt(*bundle, "Assets/Hero.prefab"), 7);
    EXPECT_EQ(ValueAt(*bundle, "assets/sword.prefab"), 8);
    BundleTestAsset* main = dynamic_cast<BundleTestAsset*>(bundle->GetMainAsset());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->m_Value, 7);
    EXPECT_TRUE(m_Manager->IsFileLoaded("CAB-hero-01"));
    ASSERT_NE(bundle->GetSourceStream(), nullptr);
    EXPECT_EQ(bundle->GetSourceStream()->GetAssetBundleInstanceID(), bundle->GetInstanceID());

    // Asking the stream again answers the same bundle without registering anything again.
    LogCapture log;
    EXPECT_EQ(CreateAssetBundleFromStream(bundle->GetSourceStream(), "again", true), bundle);
    EXPECT_EQ(log.Count(), 0u) << log.All();
}

INSTANTIATE_TEST_SUITE_P(CompressedAndStored, AssetBundleArchiveKinds, ::testing::Bool());

TEST_F(AssetBundleLoading, ContainedFilesAtUnalignedOffsetsReadTheSameObjects)
{
    // Each longer name moves the contained file one byte further into the archive.
    for (const bool compressed : {true, false})
        for (const std::string suffix : {"", "x", "xy", "xyz"})
        {
            const std::string name = "CAB-odd-" + suffix;
            AssetBundle* bundle = FromMemory(MakeArchive(
                {{name, MakeBundleFile({{"assets/hero.prefab", 7}, {"assets/sword.prefab", 8}})}}, compressed));
            ASSERT_NE(bundle, nullptr) << name;
            EXPECT_EQ(ValueAt(*bundle, "assets/hero.prefab"), 7) << name << " compressed " << compressed;
            EXPECT_EQ(ValueAt(*bundle, "assets/sword.prefab"), 8) << name << " compressed " << compressed;
            UnloadAssetBundle(bundle, true);
        }
}

TEST_F(AssetBundleLoading, ASecondLoadOfTheSameFilesFailsUntilTheFirstIsUnloaded)
{
    const std::string archive = MakeArchive(HeroFiles(), true);
    AssetBundle* first = FromMemory(archive);
    ASSERT_NE(first, nullptr);
    {
        LogCapture log;
        EXPECT_EQ(FromMemory(archive), nullptr);
        EXPECT_TRUE(log.Contains(std::string("The asset bundle '<unknown>' ") + kSameFiles)) << log.All();
    }
    const int heroID = first->Load("assets/hero.prefab", BundleTestAsset::kClassID)->GetInstanceID();
    UnloadAssetBundle(first, true);
    EXPECT_EQ(Object::IDToPointer(heroID), nullptr);
    EXPECT_FALSE(m_Manager->IsFileLoaded("CAB-hero-01"));

    AssetBundle* again = FromMemory(archive);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ValueAt(*again, "assets/hero.prefab"), 7);
}

TEST_F(AssetBundleLoading, UnloadingWithoutObjectsKeepsLoadedAssetsAlive)
{
    AssetBundle* bundle = FromMemory(MakeArchive(HeroFiles(), false));
    ASSERT_NE(bundle, nullptr);
    BundleTestAsset* hero =
        dynamic_cast<BundleTestAsset*>(bundle->Load("assets/hero.prefab", BundleTestAsset::kClassID));
    ASSERT_NE(hero, nullptr);
    const int heroID = hero->GetInstanceID();
    const int bundleID = bundle->GetInstanceID();
    UnloadAssetBundle(bundle, false);
    EXPECT_EQ(Object::IDToPointer(bundleID), nullptr);
    ASSERT_EQ(Object::IDToPointer(heroID), hero);
    EXPECT_FALSE(hero->IsPersistent());
    EXPECT_EQ(hero->m_Value, 7);
    EXPECT_FALSE(m_Manager->IsFileLoaded("CAB-hero-01"));
}

TEST_F(AssetBundleLoading, CrcMismatchOfTheStreamYieldsNoBundle)
{
    const std::string archive = MakeArchive(HeroFiles(), true);
    WebStream* stream = new WebStream(std::string(), 0, 0x12345678);
    stream->Retain();
    stream->FeedDownloadedData(archive.data(), static_cast<uint32_t>(archive.size()), WebStream::kFeedLast);
    stream->FinishDecoding();
    {
        LogCapture log;
        EXPECT_EQ(CreateAssetBundleFromStream(stream, "http://host/hero.norvo3d", true), nullptr);
        EXPECT_TRUE(log.Contains("CRC Mismatch. Provided 12345678, calculated")) << log.All();
        EXPECT_TRUE(log.Contains("Will not load AssetBundle"));
    }
    EXPECT_FALSE(m_Manager->IsFileLoaded("CAB-hero-01"));
    stream->Release();
}

TEST_F(AssetBundleLoading, AnArchiveWithoutBundleObjectFailsTheRunTimeCheckUnlessChecksAreOff)
{
    const std::string archive = MakeArchive({{"CustomAssetBundle-1", MakeBundleFile({{"a", 1}}, false)}}, true);
    {
        LogCapture log;
        EXPECT_EQ(FromMemory(archive), nullptr);
        EXPECT_TRUE(log.Contains("The asset bundle '<unknown>' could not be loaded because it is not compatible "
                                 "with this newer version of the Norvo runtime."))
            << log.All();
    }
    // The failed bundle was unloaded with its files, so the same files load again.
    EXPECT_FALSE(m_Manager->IsFileLoaded("CustomAssetBundle-1"));
    AssetBundle* unchecked = FromMemory(archive, false);
    ASSERT_NE(unchecked, nullptr);
    EXPECT_FALSE(unchecked->IsPersistent());
    EXPECT_EQ(unchecked->m_RuntimeCompatibility, 0u);
    EXPECT_EQ(unchecked->GetHideFlags(), 4);
}

TEST_F(AssetBundleLoading, AnIncompatibleClassHashRefusesTheBundle)
{
    InstallBuildSettings().runtimeClassHashes.entries = {{BundleTestAsset::kClassID, 0x22}};
    const std::string archive =
        MakeArchive({{"CAB-old", MakeBundleFile({{"a", 1}}, true, 1, {{BundleTestAsset::kClassID, 0x21}})}}, true);
    LogCapture log;
    EXPECT_EQ(FromMemory(archive), nullptr);
    EXPECT_TRUE(log.Contains("The asset bundle '<unknown>' could not be loaded because it contains run-time classes "
                             "of incompatible version. Rebuild the AssetBundle to fix this error."))
        << log.All();
    EXPECT_FALSE(m_Manager->IsFileLoaded("CAB-old"));
}

TEST_F(AssetBundleLoading, FileNamesDecideWhetherAnArchiveIsABundle)
{
    const std::string data = MakeBundleFile({{"a", 1}});
    struct Case
    {
        std::vector<std::string> names;
        bool accepted;
    };
    const Case cases[] = {
        {{"BuildPlayer-lev"}, true},
        {{"sharedassets0.assets", "BuildPlayer-xy"}, true},
        {{"CAB-xyz"}, true},
        {{"CustomAssetBundle-x"}, true},
        {{"mydata"}, false},
        {{"xCAB"}, false},
        {{"a", "b", "BuildPlayer-x"}, false},
    };
    for (const Case& c : cases)
    {
        std::vector<WebArchiveFile> files;
        for (const std::string& name : c.names)
            files.push_back({name, data});
        LogCapture log;
        AssetBundle* bundle = FromMemory(MakeArchive(files, false), false);
        EXPECT_EQ(bundle != nullptr, c.accepted) << c.names[0];
        EXPECT_EQ(log.Contains(kNotABundle), !c.accepted) << log.All();
        if (bundle)
            UnloadAssetBundle(bundle, true);
    }
}

TEST_F(AssetBundleLoading, BadBytesAreRefusedBeforeAnyStreamStarts)
{
    const std::string archive = MakeArchive(HeroFiles(), true);
    struct Case
    {
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"NorvoZip" + archive.substr(8), "Error parsing asset bundle"},
        {archive.substr(0, 20), "Asset bundle is incomplete"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_EQ(FromMemory(c.bytes), nullptr);
        EXPECT_TRUE(log.Contains(c.message)) << log.All();
    }
    LogCapture log;
    EXPECT_EQ(CreateAssetBundleFromMemoryImmediate(nullptr, 10, true), nullptr);
    EXPECT_EQ(CreateAssetBundleFromMemoryImmediate(archive.data(), 0, true), nullptr);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AssetBundleLoading, AFailedRegistrationLeavesNoFileBehindSoARetrySucceeds)
{
    const std::string good = MakeBundleFile({{"a", 1}});
    LogCapture log;
    EXPECT_EQ(FromMemory(MakeArchive({{"CAB-main-01", good}, {"CAB-broken-", "not a serialized file"}}, true)),
              nullptr);
    EXPECT_TRUE(log.Contains("The asset bundle '<unknown>' can't be loaded because it was not built with the right "
                             "version or build target."))
        << log.All();
    EXPECT_FALSE(m_Manager->IsFileLoaded("CAB-main-01"));
    EXPECT_FALSE(m_Manager->IsFileLoaded("CAB-broken-"));

    AssetBundle* bundle = FromMemory(MakeArchive({{"CAB-main-01", good}}, true));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(ValueAt(*bundle, "a"), 1);
}

TEST_F(AssetBundleLoading, AnUncompressedBundleFileLoadsFromDiskAndUnloadsItsFiles)
{
    WebArchiveWriteOptions options;
    // Version texts of any length: the header is read field by field.
    options.firstVersionText = "5.x.long-version-text";
    options.secondVersionText = "";
    options.headerPadding = 12;
    const std::string extra = MakeBundleFile({{"x", 1}}, false);
    const std::string path = WriteUncompressedBundle(
        "hero.norvo3d", {{"CAB-disk-01", MakeBundleFile({{"assets/hero.prefab", 7}})}, {"CAB-extra-0", extra}},
        options);
    AssetBundle* bundle = CreateAssetBundleFromFile(path);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(ValueAt(*bundle, "assets/hero.prefab"), 7);
    ASSERT_NE(bundle->GetFileList(), nullptr);
    ASSERT_EQ(bundle->GetFileList()->size(), 2u);
    EXPECT_EQ((*bundle->GetFileList())[1].name, "CAB-extra-0");
    EXPECT_EQ((*bundle->GetFileList())[1].size, extra.size());
    {
        LogCapture log;
        EXPECT_EQ(CreateAssetBundleFromFile(path), nullptr);
        EXPECT_TRUE(log.Contains("The asset bundle '" + path + "' " + kSameFiles + ".")) << log.All();
    }
    UnloadAssetBundle(bundle, true);
    EXPECT_FALSE(m_Manager->IsFileLoaded("CAB-disk-01"));
    AssetBundle* again = CreateAssetBundleFromFile(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ValueAt(*again, "assets/hero.prefab"), 7);
}

TEST_F(AssetBundleLoading, BundleFilesThatCannotBeReadAreRefused)
{
    const std::vector<WebArchiveFile> files = HeroFiles("CAB-f");
    const std::string compressed = MakeArchive(files, true);
    const std::string good = WriteUncompressedBundle("good", files);
    std::string goodBytes;
    {
        FILE* f = fopen(good.c_str(), "rb");
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0)
            goodBytes.append(buffer, n);
        fclose(f);
    }
    std::string badDirectory = goodBytes;
    // Claim a directory far longer than the file.
    WebArchiveHeader header;
    ASSERT_EQ(WebStream::ParseHeader(header, reinterpret_cast<const uint8_t*>(goodBytes.data()),
                                     reinterpret_cast<const uint8_t*>(goodBytes.data()) + goodBytes.size()),
              0);
    badDirectory[header.headerSize - 2] = '\x7f';
    // An entry offset that wraps past 4 GiB when the header size is added.
    std::string wrappingOffset = goodBytes;
    const size_t firstNameEnd = wrappingOffset.find('\0', header.headerSize + 4);
    ASSERT_NE(firstNameEnd, std::string::npos);
    wrappingOffset.replace(firstNameEnd + 1, 4, 4, '\xff');

    struct Case
    {
        const char* name;
        std::string bytes;
        const char* message; // null: refused without a message
    };
    const Case cases[] = {
        {"compressed", compressed,
         "This asset bundle was not created with UncompressedAssetBundle flag, expected id "
         "'NorvoRaw', got 'NorvoWeb'"},
        {"short", goodBytes.substr(0, 42), "Error while reading asset bundle header!"},
        {"header cut", goodBytes.substr(0, header.headerSize - 2), nullptr},
        {"directory", badDirectory, "Failed to parsed asset bundle header"},
        {"wrapping offset", wrappingOffset, "Failed to parsed asset bundle header"},
        {"no terminator", std::string(64, 'N'), nullptr},
    };
    for (const Case& c : cases)
    {
        const std::string path = m_Folder.Write(c.name, std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
        LogCapture log;
        EXPECT_EQ(CreateAssetBundleFromFile(path), nullptr) << c.name;
        if (c.message)
            EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << log.All();
        else
            EXPECT_EQ(log.Count(), 0u) << c.name << ": " << log.All();
        EXPECT_FALSE(m_Manager->IsFileLoaded("CAB-f")) << c.name;
    }
    LogCapture log;
    EXPECT_EQ(CreateAssetBundleFromFile(m_Folder.Path("missing")), nullptr);
    // A FIFO in a bundle's place is refused at once: no writer will ever open it.
    const std::string fifo = m_Folder.Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(CreateAssetBundleFromFile(fifo), nullptr);
}
} // namespace
