// Output cache files: the folder a hash names, the files a load-time material with cache files writes,
// what makes a file invalid, a second load reading them instead of computing, and damaged files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <random>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Streams/Cache/CacheInfoFiles.h"
#include "Runtime/Player/Caching/CachingManager.h"
#include "Tests/Runtime/ProceduralMaterials/ProceduralMaterialsTestFixture.h"

namespace
{
const char kTwoOutputs[] = "graph Checker\n"
                           "input 10 $outputsize int2 2 2\n"
                           "input 11 $randomseed int 0\n"
                           "input 12 level float 1\n"
                           "node c checker cells=2\n"
                           "node lit mix src=c r=@level.0 g=@level.0 b=@level.0 a=1\n"
                           "node flat constant r=0.2 g=0.4 b=0.6 a=1\n"
                           "output 20 lit\n"
                           "output 21 flat\n";
const uint32_t kFlatOutputUID = 21;

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::string text;
    ReadStringFromFile(&text, path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path));
}
} // namespace

class ProceduralCacheTest : public ProceduralMaterialsTest
{
  protected:
    void SetUp() override
    {
        ProceduralMaterialsTest::SetUp();
        m_Folder = std::string(::testing::TempDir()) + "procedural-cache-" + std::to_string(getpid());
        m_PreviousApplicationFolder = GetApplicationFolder();
        SetApplicationFolder(m_Folder);
    }
    void TearDown() override
    {
        ProceduralMaterialsTest::TearDown();
        DestroyCachingManager();
        SetApplicationFolder(m_PreviousApplicationFolder);
        DeleteFileOrDirectoryRecursive(m_Folder);
    }

    // A load-time material with cache files and two outputs, hash bytes 1..16.
    ProceduralMaterial* MakeCachedMaterial(SubstanceArchive* archive)
    {
        ProceduralMaterial* material = MakeMaterial(archive);
        material->SetLoadingBehavior(4);
        ProceduralTexture* flat = MakeTexture(kFlatOutputUID);
        flat->SetMaterialPPtr(material);
        std::vector<PPtr<ProceduralTexture>> textures = material->GetTexturePPtrs();
        textures.push_back(flat);
        material->SetTexturePPtrs(textures);
        SubstanceHash128 hash;
        for (int i = 0; i < 16; ++i)
            hash.bytes[i] = static_cast<uint8_t>(i + 1);
        material->SetHash(hash);
        return material;
    }

    ProceduralTexture* TextureOf(ProceduralMaterial& material, size_t index)
    {
        return material.GetTexturePPtrs()[index];
    }

    std::string FileOf(ProceduralMaterial& material, uint32_t uid)
    {
        return AppendPathName(material.GetCacheFolder(), std::to_string(uid) + ".cache");
    }

    std::string m_Folder;
    std::string m_PreviousApplicationFolder;
};

TEST_F(ProceduralCacheTest, TheHashNamesTheFolderByteByByteInDecimal)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    EXPECT_EQ(GetLastPathComponent(material->GetCacheFolder()), "0000000000000000");
    SubstanceHash128 hash;
    hash.bytes[0] = 255;
    hash.bytes[15] = 12;
    material->SetHash(hash);
    const std::string folder = material->GetCacheFolder();
    EXPECT_EQ(GetLastPathComponent(folder), "2550000000000000012");
    EXPECT_TRUE(IsDirectory(folder)) << "asking for the folder makes it";
}

TEST_F(ProceduralCacheTest, AGeneratedMaterialWritesItsOutputsAndAFileOfTheWrongLengthOrSizeIsInvalid)
{
    ProceduralMaterial* material = MakeCachedMaterial(MakeArchive(kTwoOutputs));
    EXPECT_FALSE(material->IsCachedDataAvailable());
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_TRUE(PumpUntil([&] { return TextureOf(*material, 1)->HasBeenGenerated() && !material->IsProcessing(); }));
    EXPECT_TRUE(material->HasFlag(kProceduralCacheWritten));
    std::vector<std::string> names;
    ASSERT_TRUE(ReadEntryInfo(material->GetCacheFolder(), nullptr, &names));
    EXPECT_EQ(names, (std::vector<std::string>{"20.cache", "21.cache"}));
    const std::vector<uint8_t> file = ReadBytes(FileOf(*material, kCheckerOutputUID));
    ASSERT_EQ(file.size(), 16u + 4 * 4 * 4) << "record, N and a 4 x 4 RGBA level";
    uint32_t size = 0;
    std::memcpy(&size, file.data() + 12, 4);
    EXPECT_EQ(size, 64u);
    EXPECT_EQ(file[4], 4) << "width";
    EXPECT_EQ(file[10], 1) << "mip count";
    EXPECT_TRUE(material->IsCachedDataAvailable());

    std::vector<uint8_t> longer = file;
    longer.push_back(0);
    WriteBytes(FileOf(*material, kCheckerOutputUID), longer);
    EXPECT_FALSE(material->IsCachedDataAvailable()) << "one byte longer than N + 16";

    // Length and N agree, but N is not the stored shape's chain: the upload would read past it.
    std::vector<uint8_t> shorter(file.begin(), file.end() - 4);
    const uint32_t wrong = 60;
    std::memcpy(shorter.data() + 12, &wrong, 4);
    WriteBytes(FileOf(*material, kCheckerOutputUID), shorter);
    EXPECT_FALSE(material->IsCachedDataAvailable());
}

TEST_F(ProceduralCacheTest, ASecondLoadReadsTheCachedOutputsAndComputesOnlyTheMissingOnes)
{
    SubstanceArchive* archive = MakeArchive(kTwoOutputs);
    ProceduralMaterial* first = MakeCachedMaterial(archive);
    first->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_TRUE(PumpUntil([&] { return TextureOf(*first, 1)->HasBeenGenerated() && !first->IsProcessing(); }));
    // Mark the checker's cached pixels so a read shows; drop the flat output's file.
    std::vector<uint8_t> checker = ReadBytes(FileOf(*first, kCheckerOutputUID));
    checker[16] = 0x42;
    WriteBytes(FileOf(*first, kCheckerOutputUID), checker);
    DeleteFileOrDirectory(FileOf(*first, kFlatOutputUID));

    ProceduralMaterial* second = MakeCachedMaterial(archive);
    second->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_TRUE(PumpUntil([&] { return TextureOf(*second, 1)->HasBeenGenerated() && !second->IsProcessing(); }));
    ASSERT_TRUE(TextureOf(*second, 0)->HasBeenGenerated());
    EXPECT_EQ(UploadsOf(*TextureOf(*second, 0)).back().bytes[0], 0x42) << "read from its file";
    EXPECT_EQ(UploadsOf(*TextureOf(*second, 1)).back().bytes[0], 51) << "computed: 0.2 of 255";
    EXPECT_TRUE(IsRegularFile(FileOf(*second, kFlatOutputUID))) << "the computed output is written again";

    ProceduralMaterial* third = MakeCachedMaterial(archive);
    third->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_TRUE(PumpUntil([&] { return TextureOf(*third, 1)->HasBeenGenerated() && !third->IsProcessing(); }));
    EXPECT_EQ(UploadsOf(*TextureOf(*third, 0)).back().bytes[0], 0x42);
    EXPECT_FALSE(third->HasFlag(kProceduralCacheWritten)) << "everything came from the cache";
}

TEST_F(ProceduralCacheTest, DamagedCacheFilesAreRefusedWithoutACrash)
{
    ProceduralMaterial* material = MakeCachedMaterial(MakeArchive(kTwoOutputs));
    material->ResolveReferences(false);
    const std::string folder = material->GetCacheFolder();
    std::mt19937 random(205);
    const uint32_t huge = 0xFFFFFFF0u;
    for (int round = 0; round < 200; ++round)
    {
        std::vector<uint8_t> bytes(random() % 40);
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(random());
        if (round % 3 == 0 && bytes.size() >= 16)
            std::memcpy(bytes.data() + 12, &huge, 4);
        WriteBytes(FileOf(*material, kCheckerOutputUID), bytes);
        WriteBytes(FileOf(*material, kFlatOutputUID), std::vector<uint8_t>(bytes.rbegin(), bytes.rend()));
        WriteEntryInfoNow(folder, {"20.cache", "21.cache"});
        EXPECT_FALSE(material->IsCachedDataAvailable());
        std::set<uint32_t> cached;
        EXPECT_FALSE(material->LoadCachedOutputs(cached));
        EXPECT_TRUE(cached.empty());
    }
}
