// Batch linking: one push per package unless a prototype repeats, renumbered UIDs followed through
// the callback, a select failure that drops only its material, linked data a single copy keeps in
// its package, and a linker that cannot start.
#include <gtest/gtest.h>

#include "Platform/ProceduralKit/KitTestHooks.h"
#include "Runtime/Shading/Material.h"
#include "Tests/Runtime/ProceduralMaterials/ProceduralMaterialsTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Null for a material without textures, so a caller that dereferences the result must know that
// there is one.
ProceduralTexture* OnlyTexture(ProceduralMaterial& material)
{
    return material.GetTextures().empty() ? nullptr : material.GetTextures()[0];
}
} // namespace

TEST_F(ProceduralMaterialsTest, TwoMaterialsOfOnePrototypeShareOneLinkWithTheSecondCopyRenumbered)
{
    SubstanceArchive* archive = MakeArchive();
    ProceduralMaterial* first = MakeMaterial(archive, "First");
    ProceduralMaterial* second = MakeMaterial(archive, "Second");
    // Both materials wake before anything is pumped, which puts them into the same batch; pumping
    // in between could link them separately.
    first->AwakeFromLoad(kDefaultAwakeFromLoad);
    second->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_TRUE(
        PumpUntil([&] { return OnlyTexture(*first)->HasBeenGenerated() && OnlyTexture(*second)->HasBeenGenerated(); }));
    // An ASSERT because the reference count is read through this pointer. The count of 2 is one
    // reference for each material.
    ASSERT_NE(first->GetLinkedData(), nullptr);
    EXPECT_EQ(first->GetLinkedData(), second->GetLinkedData()) << "one link and one kit handle per batch";
    EXPECT_EQ(first->GetLinkedData()->referenceCount, 2u);
    EXPECT_EQ(OnlyTexture(*first)->GetLinkTimeUID(), kCheckerOutputUID);
    EXPECT_NE(OnlyTexture(*second)->GetLinkTimeUID(), kCheckerOutputUID)
        << "the second push of the package renumbers its outputs";
    // Input 2 is the package's level input. Its current identifier follows the renumbering of the
    // second push while the internal one keeps the package's number, so the input can still be
    // matched to the package.
    EXPECT_NE(second->GetInputs()[2].currentIdentifier, kLevelUID);
    EXPECT_EQ(second->GetInputs()[2].internalIdentifier, kLevelUID) << "the package UID stays";
    EXPECT_NE(OnlyTexture(*first)->GetCurrentUID(), OnlyTexture(*second)->GetCurrentUID());
    EXPECT_FALSE(archive->m_PushedInBatch) << "batch state is reset";
}

TEST_F(ProceduralMaterialsTest, ASelectFailureDropsOnlyThatMaterial)
{
    LogCapture log;
    SubstanceArchive* archive = MakeArchive();
    ProceduralMaterial* good = MakeMaterial(archive, "Good");
    // 999 makes the kit's select step fail for this material, while "Good" uses the same archive
    // and must not be affected.
    ProceduralMaterial* bad = MakeMaterial(archive, "Bad", 999);
    good->AwakeFromLoad(kDefaultAwakeFromLoad);
    bad->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Waiting for the good material is enough: an output can be computed only after the batch is
    // linked, and by then the bad one has been dropped.
    ASSERT_TRUE(PumpUntil([&] { return OnlyTexture(*good)->HasBeenGenerated(); }));
    EXPECT_TRUE(bad->HasFlag(kProceduralUnusable));
    EXPECT_EQ(bad->GetSubstanceHandle(), nullptr);
    EXPECT_FALSE(good->HasFlag(kProceduralUnusable));
    EXPECT_TRUE(log.Contains("Failed to pack substance (Substance_Linker_Select_Select, 5)"));
}

TEST_F(ProceduralMaterialsTest, ALinkerThatCannotStartMakesTheBatchUnusableForGood)
{
    LogCapture log;
    // The refusal is a switch in the kit, not in this material, so it is turned off again below
    // before the rebuild is tried.
    ProceduralKit::SetLinkerStartRefused(true);
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_TRUE(PumpUntil([&] { return material->HasFlag(kProceduralUnusable); }));
    EXPECT_TRUE(log.Contains("Failed to initialize substance linker"));
    ProceduralKit::SetLinkerStartRefused(false);
    // The linker could start now, but the unusable flag stays, so the rebuild queues nothing and
    // processing stays false without any pumping.
    material->RebuildTextures();
    EXPECT_FALSE(material->IsProcessing());
    EXPECT_FALSE(OnlyTexture(*material)->HasBeenGenerated());
}

TEST_F(ProceduralMaterialsTest, ACloneShowsTheSourcesTexturesUntilItsFirstRebuildThenItsOwnLink)
{
    SubstanceArchive* archive = MakeArchive();
    ProceduralMaterial* source = MakeMaterial(archive);
    source->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_TRUE(PumpUntil([&] { return OnlyTexture(*source)->HasBeenGenerated(); }));

    Norvo::Material* instantiated = Norvo::Material::GetInstantiated(source, archive, true);
    ASSERT_NE(instantiated, nullptr);
    // Guards the static_cast below, as GetInstantiated returns the base material type.
    ASSERT_EQ(instantiated->GetClassID(), ClassID::kProceduralMaterial);
    ProceduralMaterial* copy = static_cast<ProceduralMaterial*>(instantiated);
    EXPECT_EQ(std::string(copy->GetName()), "Checker (Instance)");
    EXPECT_TRUE(copy->HasFlag(kProceduralUninitializedInstance));
    EXPECT_TRUE(copy->HasFlag(kProceduralInstanceCopy));
    // Until its first rebuild the copy lists the very same texture objects as its source, not
    // duplicates.
    EXPECT_EQ(copy->GetTexturePPtrs(), source->GetTexturePPtrs());

    // The flag and the texture list change inside this call: the checks that follow run before any
    // pumping, and only the pixels have to wait for the worker.
    copy->RebuildTextures();
    EXPECT_FALSE(copy->HasFlag(kProceduralUninitializedInstance));
    ASSERT_EQ(copy->GetTexturePPtrs().size(), 1u);
    EXPECT_NE(copy->GetTexturePPtrs()[0], source->GetTexturePPtrs()[0]);
    ProceduralTexture* own = copy->GetTexturePPtrs()[0];
    ASSERT_TRUE(PumpUntil([&] { return own->HasBeenGenerated(); }));
    // The copy has linked data of its own, unlike two materials linked in one batch, which share
    // theirs.
    EXPECT_NE(copy->GetLinkedData(), source->GetLinkedData());
    EXPECT_TRUE(archive->HasLinkedData("Checker")) << "a single copy keeps its link in the package";
    EXPECT_EQ(copy->GetLinkedData()->data, archive->GetLinkedData("Checker"));

    // A second copy links alone and reuses what the package keeps.
    ProceduralMaterial* again = static_cast<ProceduralMaterial*>(Norvo::Material::GetInstantiated(source, own, true));
    again->RebuildTextures();
    ProceduralTexture* againTexture = again->GetTexturePPtrs()[0];
    ASSERT_TRUE(PumpUntil([&] { return againTexture->HasBeenGenerated(); }));
    EXPECT_EQ(again->GetLinkedData()->data, archive->GetLinkedData("Checker"));
}

TEST_F(ProceduralMaterialsTest, SavingLinkedDataTwiceKeepsTheFirstBlock)
{
    LogCapture log;
    SubstanceArchive* archive = MakeArchive();
    // The contents differ, so the first byte read back tells which block was kept: 1 from the
    // first, 9 from the second.
    const uint8_t first[4] = {1, 2, 3, 4}, second[4] = {9, 9, 9, 9};
    EXPECT_TRUE(archive->SaveLinkedData("Checker", first, 4));
    EXPECT_FALSE(archive->SaveLinkedData("Checker", second, 4));
    EXPECT_EQ(archive->GetLinkedData("Checker")[0], 1);
    EXPECT_TRUE(log.Contains("Trying to save linked substance data to a package that already has it"));
}

TEST_F(ProceduralMaterialsTest, BudgetsFollowTheProcessorUsageAndTheCacheSize)
{
    PKHardwareResources resources;
    // The entries for the 32 processors start at byte 4. With these arguments only the first gets
    // 9 and the others get 1.
    SubstanceSystem::BuildHardwareResources(2, 1, 0, resources);
    EXPECT_EQ(resources.bytes[4], 9) << "processor 0";
    for (int i = 1; i < 32; ++i)
        EXPECT_EQ(resources.bytes[4 + i], 1) << i;
    SubstanceSystem::BuildHardwareResources(2, 8, 0, resources);
    // This pair of checks brackets the place where the 9s stop: entry 3 still has one, entry 4
    // does not.
    EXPECT_EQ(resources.bytes[4 + 3], 9);
    EXPECT_EQ(resources.bytes[4 + 4], 1);
    SubstanceSystem::BuildHardwareResources(3, 1, 0x8000000u, resources);
    EXPECT_EQ(resources.bytes[4 + 31], 9);
    // The top byte of 0x8000000 is 0x08. Finding it at byte 71 fits a budget stored from byte 68
    // on, lowest byte first.
    EXPECT_EQ(resources.bytes[71], 0x08);

    const struct
    {
        int index;
        bool asCurrent;
        // In hexadecimal the first three are 64, 128 and 256 MiB. Index 4 depends on the second
        // argument: 1 byte without it, and with it the same 64 MiB as index 0.
        uint32_t bytes;
    } budgets[] = {{0, true, 0x4000000u}, {1, true, 0x8000000u}, {2, false, 0x10000000u},
                   {3, false, 0u},        {4, false, 1u},        {4, true, 0x4000000u}};
    for (const auto& row : budgets)
        EXPECT_EQ(SubstanceSystem::MemoryBudget(row.index, row.asCurrent), row.bytes) << row.index;

    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    // Pairs of the value set and the value read back, which are not the same numbering: 0, 1 and 2
    // read back one higher, 3 stays 3, and 7 reads back as 0.
    const int steps[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}, {7, 0}};
    for (const auto& step : steps)
    {
        material->SetCacheSize(step[0]);
        EXPECT_EQ(material->GetCacheSize(), step[1]) << step[0];
    }
}
