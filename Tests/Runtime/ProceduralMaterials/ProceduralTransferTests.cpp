// The serialized forms of the three classes: field order and type names, the bits reading drops,
// the prototype name an unnamed material gets, the texture Format clamp, and damaged data.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/ProceduralMaterials/ProceduralMaterialsTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Returns the names of the last direct children, in order. The min keeps the start from falling
// before the beginning when the tree has fewer children than asked for; the shorter list then
// fails the caller's comparison instead of reading out of bounds.
std::vector<std::string> TailNames(const TypeTree& tree, size_t count)
{
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name.c_str());
    return std::vector<std::string>(names.end() - static_cast<long>(std::min(count, names.size())), names.end());
}
} // namespace

// Compares the last eleven names, so fields inherited from the base material may change without
// touching this test, while a field added, dropped or moved among the procedural ones fails it.
TEST_F(ProceduralMaterialsTest, TheMaterialsTypeTreeListsItsFieldsAfterTheMaterialsInTableOrder)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    TypeTree tree;
    GenerateTypeTree(*material, tree);
    EXPECT_EQ(tree.m_Type, "ProceduralMaterial");
    EXPECT_EQ(TailNames(tree, 11),
              (std::vector<std::string>{"m_Width", "m_Height", "m_GenerateMipmaps", "m_Textures", "m_Flags",
                                        "m_LoadingBehavior", "m_SubstancePackage", "m_Inputs", "m_PrototypeName",
                                        "m_AnimationUpdateRate", "m_Hash"}));
    EXPECT_TRUE(FindTypeTreeChild(tree, "m_GenerateMipmaps")->m_MetaFlag & kAlignBytesFlag);
    EXPECT_EQ(FindTypeTreeChild(tree, "m_Textures.Array.data")->m_Type, "PPtr<ProceduralTexture>");
    // The dotted path goes from the array field through its Array node to data, which describes a
    // single element. The pointer is asserted first because the next line reads through it.
    const TypeTree* input = FindTypeTreeChild(tree, "m_Inputs.Array.data");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->m_Type, "SubstanceInput");
    EXPECT_EQ(FindTypeTreeChild(tree, "m_Inputs.Array.data.alteredTexturesUID")->m_Type, "set");
    EXPECT_EQ(FindTypeTreeChild(tree, "m_Inputs.Array.data.value")->m_Type, "SubstanceValue");
    EXPECT_EQ(FindTypeTreeChild(tree, "m_Inputs.Array.data.value.texture")->m_Type, "PPtr<Texture2D>");
    EXPECT_EQ(FindTypeTreeChild(tree, "m_Inputs.Array.data.enumValues.Array.data")->m_Type, "SubstanceEnumItem");
    EXPECT_EQ(FindTypeTreeChild(tree, "m_Hash")->m_Type, "Hash128");
    // A 128-bit hash is 16 bytes, so index 15 is the last of them.
    EXPECT_EQ(FindTypeTreeChild(tree, "m_Hash.bytes[15]")->m_Type, "UInt8");
}

TEST_F(ProceduralMaterialsTest, ReadingDropsTheRunTimeFlagBitsAndMarksEveryInputToBePushed)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    // Three bits go in and one must come out. The check after reading compares the whole flag word
    // with kProceduralAnimated, so a stray extra bit would fail it too.
    material->SetFlags(kProceduralNoPlayerMeaning | kProceduralInputChangedUncached | kProceduralAnimated);
    // The first input carries one bit that reading must drop and one it must keep. The second is
    // written with no flags at all, so the push bit found on it later was set by the reading and
    // did not come from the data.
    material->GetInputs()[0].flags = kSubstanceInputCached | kSubstanceInputRange;
    material->GetInputs()[1].flags = 0;
    // Given out of order on purpose: a std::set iterates in ascending order, so the expected
    // content is 7, 19, 30.
    material->GetInputs()[0].alteredTexturesUID = {30, 7, 19};
    material->SetPrototypeName("");
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*material, bytes);
    EXPECT_FALSE(material->HasFlag(kProceduralInputChangedUncached)) << "writing clears 0x10000 in memory";
    EXPECT_EQ(material->GetPrototypeName(), "Checker") << "an empty prototype becomes the object name";

    // This material already has three inputs of its own. Finding three and not six afterwards
    // shows that reading replaces the list rather than adding to it.
    ProceduralMaterial* read = MakeMaterial(MakeArchive(), "Loaded");
    ReadObjectFromVector(*read, bytes);
    EXPECT_EQ(read->GetFlags(), kProceduralAnimated);
    ASSERT_EQ(read->GetInputs().size(), 3u);
    for (const SubstanceInput& input : read->GetInputs())
    {
        EXPECT_TRUE(input.flags & kSubstanceInputPush) << input.name;
        EXPECT_FALSE(input.flags & kSubstanceInputCached) << input.name;
    }
    EXPECT_TRUE(read->GetInputs()[0].flags & kSubstanceInputRange);
    EXPECT_EQ(read->GetInputs()[0].alteredTexturesUID, (std::set<uint32_t>{7, 19, 30}));
    EXPECT_EQ(read->GetInputs()[1].name, "$randomseed");
    EXPECT_EQ(read->GetPrototypeName(), "Checker") << "read back as the written material's name";
}

TEST_F(ProceduralMaterialsTest, ANewInputHasTheWidestRangeAndIsPushed)
{
    SubstanceInput input;
    // The floats are compared by their bits, copied with memcpy because reading a float through an
    // integer pointer is undefined. The two patterns are the lowest and the highest finite float,
    // which differ in the sign bit alone.
    uint32_t minimum, maximum;
    std::memcpy(&minimum, &input.minimum, 4);
    std::memcpy(&maximum, &input.maximum, 4);
    EXPECT_EQ(minimum, 0xff7fffffu);
    EXPECT_EQ(maximum, 0x7f7fffffu);
    EXPECT_EQ(input.flags, 0x8u);
    EXPECT_EQ(input.type, 1);
}

TEST_F(ProceduralMaterialsTest, ATexturesFormatAboveThreeReadsAsZeroAndItsFieldsKeepTheirOrder)
{
    // Format 5 lies outside the accepted 0 to 3.
    ProceduralTexture* texture = MakeTexture(kCheckerOutputUID, 5);
    TypeTree tree;
    GenerateTypeTree(*texture, tree);
    EXPECT_EQ(TailNames(tree, 13),
              (std::vector<std::string>{"m_SubstanceMaterial", "m_SubstanceTextureUID", "Type", "AlphaSource",
                                        "m_AlphaSourceUID", "AlphaSourceIsGrayscale", "m_Mipmaps", "Format",
                                        "m_TextureSettings", "m_BakedData", "m_BakedParameters", "m_LightmapFormat",
                                        "m_ColorSpace"}));
    EXPECT_EQ(FindTypeTreeChild(tree, "m_SubstanceTextureUID")->m_Type, "UInt64");
    EXPECT_EQ(FindTypeTreeChild(tree, "m_BakedParameters")->m_Type, "TextureParameters");
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*texture, bytes);
    // The target starts with format 1 and UID 0, both different from what is expected, so the 0
    // and the 20 found below must be results of the read.
    ProceduralTexture* read = MakeTexture(0, 1);
    ReadObjectFromVector(*read, bytes);
    EXPECT_EQ(read->GetFormat(), 0);
    EXPECT_EQ(read->GetPackageUID(), kCheckerOutputUID);
}

TEST_F(ProceduralMaterialsTest, AnArchiveKeepsItsPackageBytesThroughAFile)
{
    SubstanceArchive* archive = MakeArchive();
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*archive, bytes);
    // Built from another source, so its own bytes cannot pass for the ones read. The sizes are
    // asserted equal before memcmp, which would otherwise run past the end of the shorter package.
    SubstanceArchive* read = MakeArchive("graph Other\nnode c checker\noutput 1 c\n");
    ReadObjectFromVector(*read, bytes);
    ASSERT_EQ(read->GetPackageSize(), archive->GetPackageSize());
    EXPECT_EQ(std::memcmp(read->GetPackageData(), archive->GetPackageData(), archive->GetPackageSize()), 0);
}

// Nothing is expected of the values read or of the messages logged: the test passes if every read
// returns.
TEST_F(ProceduralMaterialsTest, DamagedDataReadsWithoutACrashInEveryClass)
{
    LogCapture log;
    SubstanceArchive* archive = MakeArchive();
    ProceduralMaterial* material = MakeMaterial(archive);
    ProceduralTexture* texture = MakeTexture(kCheckerOutputUID);
    Object* objects[] = {archive, material, texture};
    uint32_t seed = 99;
    // Each object is written once while intact and then reads its own damaged data 300 times. It
    // is not reset between rounds, so a read also has to cope with whatever the previous one left
    // behind.
    for (Object* object : objects)
    {
        std::vector<uint8_t> good;
        WriteObjectToVector(*object, good);
        for (int round = 0; round < 300; ++round)
        {
            std::vector<uint8_t> damaged = good;
            // A linear congruential step. Unsigned overflow wraps by definition, so the sequence
            // is the same on every run and platform with 32-bit uint32_t arithmetic.
            seed = seed * 1664525u + 1013904223u;
            // Every third round, 100 of the 300, cuts the data short; the others overwrite up to
            // four bytes. The added 1 allows each length from zero to the full size and keeps the
            // divisor from being zero.
            if (round % 3 == 0)
                damaged.resize(seed % (good.size() + 1));
            else
                for (int flip = 0; flip < 4 && !damaged.empty(); ++flip)
                {
                    seed = seed * 1664525u + 1013904223u;
                    // The new value is taken from the top byte because the low bits of such a
                    // generator repeat after short periods. Two flips may hit the same byte, so
                    // fewer than four can differ.
                    damaged[seed % damaged.size()] = static_cast<uint8_t>(seed >> 24);
                }
            ReadObjectFromVector(*object, damaged);
        }
    }
}
