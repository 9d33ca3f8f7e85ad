// A material linked and computed on the worker and uploaded at the next Integrate: the placeholder,
// the generated pixels, in-place updates and re-creation, the upload cap per frame, and the waits of
// destruction while the worker computes.
#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/ProceduralMaterials/SubstanceLinker.h"
#include "Tests/Runtime/ProceduralMaterials/ProceduralMaterialsTestFixture.h"

namespace
{
// Gives the first texture, or null for a material with none. In this file it is called only after
// AwakeFromLoad; a test that needs the texture before that reads GetTexturePPtrs instead.
ProceduralTexture* OnlyTexture(ProceduralMaterial& material)
{
    return material.GetTextures().empty() ? nullptr : material.GetTextures()[0];
}
} // namespace

TEST_F(ProceduralMaterialsTest, ALoadTimeMaterialShowsThePlaceholderUntilItsOutputIsUploadedAtAnIntegrate)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    ProceduralTexture* texture = material->GetTexturePPtrs()[0];
    // Read before AwakeFromLoad, so the single upload recorded here was made while the material
    // was being set up, without any work by the worker.
    const std::vector<RecordedUpload> placeholder = UploadsOf(*texture);
    ASSERT_EQ(placeholder.size(), 1u);
    EXPECT_EQ(placeholder[0].width, 1);
    EXPECT_EQ(placeholder[0].format, 5);
    EXPECT_EQ(placeholder[0].bytes, (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF}));
    EXPECT_FALSE(texture->HasBeenGenerated());

    EXPECT_EQ(material->GetLoadingBehavior(), 1);
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(material->IsProcessing()) << "waiting for its link";
    // The ASSERT ends the test on a timeout, since the checks below index an upload that would not
    // exist.
    ASSERT_TRUE(PumpUntil([&] { return texture->HasBeenGenerated(); }));
    EXPECT_NE(material->GetSubstanceHandle(), nullptr);
    // The record accumulates: entry 0 is still the placeholder and entry 1 is the first generated
    // image.
    const std::vector<RecordedUpload> uploads = UploadsOf(*texture);
    ASSERT_EQ(uploads.size(), 2u);
    const RecordedUpload& generated = uploads[1];
    EXPECT_EQ(generated.width, 4);
    EXPECT_EQ(generated.height, 4);
    EXPECT_EQ(generated.format, 4);
    // Bit 0 of the flags marks an upload that creates the texture. Going from 1x1 to 4x4 cannot
    // reuse the old one, so the bit must be set.
    EXPECT_EQ(generated.flags & 1u, 1u) << "a new size makes a new texture";
    // 4 x 4 texels of 4 bytes make 64. This is an ASSERT because the lines below index into the
    // bytes.
    ASSERT_EQ(generated.bytes.size(), 64u);
    // A 2x2 checker over 4x4 texels, lit at level 1: texel (0,0) dark, (2,0) white, all opaque.
    EXPECT_EQ(generated.bytes[0], 0);
    // Two cells over four texels make each cell two texels wide, so x = 2 is the first texel of
    // the second cell, at byte 2 * 4 = 8. Byte 3 is the alpha of texel 0.
    EXPECT_EQ(generated.bytes[2 * 4], 255);
    EXPECT_EQ(generated.bytes[3], 255);
}

TEST_F(ProceduralMaterialsTest, TheSameSizeUpdatesTheTextureInPlaceAndANewSizeRecreatesIt)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    ProceduralTexture* texture = material->GetTexturePPtrs()[0];
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_TRUE(PumpUntil([&] { return texture->HasBeenGenerated(); }));

    SubstanceValue dim;
    // Level scales the white cells: 0.5 * 255 = 127.5, which is expected as 128 below.
    dim.scalar[0] = 0.5f;
    System().QueueSubstance(material);
    System().QueueInputChange(material, "level", dim);
    // The count may be taken after queuing because uploads are made at an Integrate, and none has
    // run since the two requests. The wait then expects the pair of requests to give exactly one
    // more upload.
    const size_t before = UploadsOf(*texture).size();
    ASSERT_TRUE(PumpUntil([&] { return UploadsOf(*texture).size() == before + 1; }));
    RecordedUpload same = UploadsOf(*texture).back();
    EXPECT_EQ(same.flags & 1u, 0u) << "updated in place";
    EXPECT_EQ(same.bytes[2 * 4], 128);

    SubstanceValue bigger;
    // The output size is given as powers of two: 3 means 2^3 = 8 texels a side, where the 4 x 4
    // default corresponds to 2. Both components are set so that the output stays square.
    bigger.scalar[0] = bigger.scalar[1] = 3;
    System().QueueSubstance(material);
    System().QueueInputChange(material, "$outputsize", bigger);
    // The count in before is not read again, so this second change is the upload at before + 2.
    ASSERT_TRUE(PumpUntil([&] { return UploadsOf(*texture).size() == before + 2; }));
    RecordedUpload recreated = UploadsOf(*texture).back();
    EXPECT_EQ(recreated.width, 8);
    EXPECT_EQ(recreated.flags & 1u, 1u);
    EXPECT_EQ(texture->GetDataWidth(), 8);
}

TEST_F(ProceduralMaterialsTest, AnIntegrateUploadsAtMostFortyOneFinishedRequests)
{
    SubstanceArchive* archive = MakeArchive();
    std::vector<ProceduralMaterial*> materials;
    // 45 is more than the cap of 41, so the uploads cannot all be made by one Integrate even if
    // the worker has finished everything.
    for (int i = 0; i < 45; ++i)
    {
        materials.push_back(MakeMaterial(archive));
        materials.back()->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    // Counts the materials whose texture has real data. The difference between two counts is what
    // a single Integrate uploaded, as each material here has one request and one texture.
    auto generated = [&]
    {
        int count = 0;
        for (ProceduralMaterial* material : materials)
            count += OnlyTexture(*material)->HasBeenGenerated() ? 1 : 0;
        return count;
    };
    int previous = 0, calls = 0;
    // The call limit turns a stalled worker into a failed check instead of an endless loop: 5000
    // rounds of at least 2 ms are about 10 seconds.
    while (previous < 45 && calls < 5000)
    {
        // Integrate is called directly, not through PumpUntil, because the cap holds per call and
        // the count has to be taken after each one.
        System().Integrate(0);
        ++calls;
        const int now = generated();
        EXPECT_LE(now - previous, 41);
        previous = now;
        Thread::Sleep(0.002);
    }
    // Without this check the loop could pass with nothing uploaded at all, since a difference of 0
    // also satisfies the cap.
    EXPECT_EQ(previous, 45);
}

TEST_F(ProceduralMaterialsTest, IntegrateWithNothingPendingDoesNotWakeTheWorker)
{
    // Compared as a difference, so wake-ups that happened before this point do not matter.
    const unsigned before = System().GetWakeUpCount();
    System().Integrate(0);
    System().Integrate(0);
    EXPECT_EQ(System().GetWakeUpCount(), before);
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    System().Integrate(0);
    // One waiting material costs exactly one wake-up, and the two idle calls above added none.
    EXPECT_EQ(System().GetWakeUpCount(), before + 1);
}

TEST_F(ProceduralMaterialsTest, DestroyingATextureOrTheArchiveWhileTheWorkerComputesWaitsForIt)
{
    // An output of 2^10 = 1024 texels a side with six octaves of noise keeps the worker busy long
    // enough for the destruction below to meet it in the middle of its work.
    const char* big = "graph Checker\n"
                      "input 10 $outputsize int2 10 10\n"
                      "input 11 $randomseed int 0\n"
                      "input 12 level float 1\n"
                      "node n noise cells=8 octaves=6\n"
                      "node c checker cells=2\n"
                      "node lit blend src=n over=c amount=0.5\n"
                      "output 20 lit\n";
    // Round 0 destroys the texture during the computation, round 1 the archive.
    for (int round = 0; round < 2; ++round)
    {
        SubstanceArchive* archive = MakeArchive(big);
        ProceduralMaterial* material = MakeMaterial(archive);
        material->AwakeFromLoad(kDefaultAwakeFromLoad);
        System().Integrate(0);
        // The second condition covers a worker that finishes between two looks: the material would
        // then never be seen as current, and the wait would time out.
        ASSERT_TRUE(PumpUntil([&] { return System().GetCurrentMaterial() == material || !material->IsProcessing(); }));
        if (round == 0)
            DestroySingleObject(OnlyTexture(*material));
        else
            DestroySingleObject(archive);
        // Checked with no pumping in between, so it is the destruction itself that must have
        // waited for the worker and taken the material out of processing.
        EXPECT_FALSE(material->IsProcessing());
        EXPECT_NE(System().GetCurrentMaterial(), material);
        EXPECT_TRUE(PumpUntil([&] { return System().IsIdle(); }));
        DestroySingleObject(material);
        // In round 1 the archive is already destroyed and must not be destroyed a second time.
        if (round == 0)
            DestroySingleObject(archive);
    }
}

TEST_F(ProceduralMaterialsTest, ARemovedMaterialLeavesNoStagedChangesBehind)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    ProceduralTexture* texture = OnlyTexture(*material);
    ASSERT_TRUE(PumpUntil([&] { return texture->HasBeenGenerated(); }));
    SubstanceValue value;
    // No Integrate follows, so the change stays staged and the system is not idle until the
    // material is removed.
    System().QueueInputChange(material, "level", value);
    EXPECT_FALSE(System().IsIdle()) << "staged";
    System().RemoveMaterial(material);
    EXPECT_TRUE(material->HasFlag(kProceduralRemoved));
    EXPECT_TRUE(System().IsIdle());
    EXPECT_TRUE(System().IsLoadingFinished());
    // A second removal of the same material must be accepted; the check is simply that the call
    // returns.
    System().RemoveMaterial(material);
}

TEST_F(ProceduralMaterialsTest, AnUnusableMaterialIsIgnoredByEveryRequest)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    // Emptied before AwakeFromLoad, which is where the missing outputs are noticed and the flag is
    // set.
    material->SetTexturePPtrs({});
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(material->HasFlag(kProceduralUnusable)) << "no output textures";
    System().QueueSubstance(material);
    System().QueueForLinking(material);
    System().QueueInputChange(material, "level", SubstanceValue());
    // Nothing has been pumped since the three requests, so an idle system means they were dropped
    // on arrival, not queued and then finished.
    EXPECT_TRUE(System().IsIdle());
    std::map<ProceduralTexture*, PKOutputRecord> outputs;
    // With nothing to generate the result is still true, even for an empty output map.
    EXPECT_TRUE(material->GenerateOutputs(outputs));

    ProceduralMaterial* orphan = MakeMaterial(nullptr);
    orphan->ResolveReferences(false);
    EXPECT_TRUE(orphan->HasFlag(kProceduralUnusable)) << "no package";
    ProceduralMaterial* baked = MakeMaterial(nullptr);
    // Set before ResolveReferences, which decides by the loading behaviour whether a missing
    // package makes the material unusable.
    baked->SetLoadingBehavior(3);
    baked->ResolveReferences(false);
    EXPECT_FALSE(baked->HasFlag(kProceduralUnusable)) << "behaviour 3 shows baked data without a package";
}

TEST_F(ProceduralMaterialsTest, GetPixels32ConvertsAReadableRawOutputAndRefusesAnArrayTooSmall)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    // The readable flag is set before loading, so it is in place when the pixels are generated.
    material->SetFlags(kProceduralReadable);
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    ProceduralTexture* texture = OnlyTexture(*material);
    ASSERT_TRUE(PumpUntil([&] { return texture->HasBeenGenerated(); }));
    // One colour for each texel of the 4 x 4 output. Index 2 is the first white texel of row 0,
    // index 0 a dark one.
    std::vector<ColorRGBA32> colors(16);
    ASSERT_TRUE(texture->GetPixels32(colors.data(), colors.size()));
    EXPECT_EQ(colors[2].r, 255);
    EXPECT_EQ(colors[0].r, 0);
    // Four entries are fewer than the 16 needed. The fill of 1, 2, 3, 4 occurs in neither checker
    // colour, so even a partial write to the first entry would show.
    std::vector<ColorRGBA32> small(4, ColorRGBA32(1, 2, 3, 4));
    EXPECT_FALSE(texture->GetPixels32(small.data(), small.size()));
    EXPECT_EQ(small[0].r, 1) << "nothing written";
}

TEST_F(ProceduralMaterialsTest, CompressedOutputsUploadInTheFormatTheirTextureChose)
{
    const struct
    {
        // Each row gives the format asked for, the one the texture chooses and the upload size.
        // Row 3 ends as raw format 4, 16 texels * 4 bytes = 64; the other two take half of that.
        int format;
        int chosen;
        int bytes; // a 4 x 4 output
    } rows[] = {{0, 33, 32}, {2, 32, 32}, {3, 4, 64}};
    for (const auto& row : rows)
    {
        ProceduralMaterial* material = MakeMaterial(MakeArchive());
        ProceduralTexture* texture = material->GetTexturePPtrs()[0];
        texture->SetFormat(row.format);
        // The texture wakes before its material, as this is the step that turns the requested
        // format into the chosen one, and the generated output must be uploaded in that format.
        texture->AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_EQ(texture->GetChosenFormat(), row.chosen);
        material->AwakeFromLoad(kDefaultAwakeFromLoad);
        ASSERT_TRUE(PumpUntil([&] { return texture->HasBeenGenerated(); })) << row.format;
        const RecordedUpload upload = UploadsOf(*texture).back();
        EXPECT_EQ(upload.format, row.chosen);
        EXPECT_EQ(static_cast<int>(upload.bytes.size()), row.bytes) << row.format;
        // Of the three rows only format 0 reports alpha.
        EXPECT_EQ(texture->HasAlpha(), row.format < 2);
    }
}

TEST_F(ProceduralMaterialsTest, ReloadingAllTexturesRegeneratesOnlyWhatHadBeenUploadedWithData)
{
    ProceduralMaterial* generated = MakeMaterial(MakeArchive(), "Generated");
    generated->AwakeFromLoad(kDefaultAwakeFromLoad);
    ProceduralTexture* texture = OnlyTexture(*generated);
    ASSERT_TRUE(PumpUntil([&] { return texture->HasBeenGenerated(); }));
    ProceduralMaterial* waiting = MakeMaterial(MakeArchive(), "Waiting");
    // Behaviour 0 leaves this material with its placeholder after loading, which makes it the
    // counterpart of the generated one.
    waiting->SetLoadingBehavior(0);
    waiting->AwakeFromLoad(kDefaultAwakeFromLoad);
    ProceduralTexture* placeholder = OnlyTexture(*waiting);
    EXPECT_EQ(placeholder->GetUploadState(), kProceduralUploadPlaceholder);

    const size_t before = UploadsOf(*texture).size();
    // The reload waits for the regeneration it asks for, so the new upload is there when it returns.
    ProceduralMaterial::ReloadAll(true, true);
    // Compared without pumping, so the upload must have been made inside ReloadAll.
    ASSERT_EQ(UploadsOf(*texture).size(), before + 1);
    // The size is still 4 x 4, which would normally be an update in place with bit 0 clear.
    EXPECT_EQ(UploadsOf(*texture).back().flags & 1u, 1u) << "the last upload was forgotten: re-created";
    EXPECT_FALSE(waiting->IsProcessing()) << "a placeholder asks for no rebuild";
    // The placeholder is not uploaded again either: its one record is from the setup.
    EXPECT_EQ(UploadsOf(*placeholder).size(), 1u);
}
