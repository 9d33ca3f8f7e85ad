#include <gtest/gtest.h>

#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/Player/AssetBundles/AssetBundleCreateRequest.h"
#include "Runtime/Player/AssetBundles/AssetBundleLoading.h"
#include "Tests/Runtime/Player/AssetBundles/AssetBundleTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class AssetBundleRequest : public AssetBundleTest
{
  protected:
    // Runs the work step on a thread of its own, as the loading thread would, then integrates.
    static void RunToCompletion(AssetBundleCreateRequest& request)
    {
        Thread loading;
        loading.Run(
            [](void* data) -> void*
            {
                static_cast<AssetBundleCreateRequest*>(data)->Perform();
                return nullptr;
            },
            &request);
        // Progress is polled from the main thread while the archive decodes.
        while (loading.IsRunning())
        {
            const float progress = request.GetProgress();
            EXPECT_GE(progress, 0.0f);
            EXPECT_LE(progress, 1.0f);
        }
        loading.WaitForExit(false);
        ASSERT_TRUE(request.IsReadyToIntegrate());
        EXPECT_FALSE(request.IsDone());
        request.IntegrateMainThread();
    }
};

TEST_F(AssetBundleRequest, DecodesOnTheLoadingThreadAndIntegratesTheBundle)
{
    // Big enough for several 128 KB blocks, so decoding overlaps the progress polls.
    std::vector<BundleTestEntry> entries;
    entries.push_back({"assets/hero.prefab", 7});
    // A second serialized file made large by its asset's name.
    const std::string padding = MakeBundleFile({{std::string(300000, 'p'), 2}}, false);
    const std::string archive = MakeArchive({{"CAB-hero-01", MakeBundleFile(entries)}, {"CAB-padding", padding}}, true);
    AssetBundleCreateRequest* request =
        new AssetBundleCreateRequest(archive.data(), static_cast<uint32_t>(archive.size()));
    ASSERT_TRUE(request->NeedsLoadingThread());
    EXPECT_EQ(request->GetAssetBundle(), nullptr);
    RunToCompletion(*request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f); // exact: every level is complete
    AssetBundle* bundle = request->GetAssetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_NE(bundle->Load("assets/hero.prefab", BundleTestAsset::kClassID), nullptr);
    request->Release();
    // The bundle keeps its own reference to the stream.
    ASSERT_NE(bundle->GetSourceStream(), nullptr);
    UnloadAssetBundle(bundle, true);
}

TEST_F(AssetBundleRequest, DisabledChecksLetAnIncompatibleBundleThrough)
{
    const std::string archive = MakeArchive({{"CAB-old", MakeBundleFile({{"a", 1}}, true, 0)}}, true);
    for (bool disable : {false, true})
    {
        AssetBundleCreateRequest* request =
            new AssetBundleCreateRequest(archive.data(), static_cast<uint32_t>(archive.size()));
        if (disable)
            request->DisableCompatibilityChecks();
        LogCapture log;
        RunToCompletion(*request);
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->GetAssetBundle() != nullptr, disable);
        EXPECT_EQ(log.Contains("is not compatible with this newer version of the Norvo runtime"), !disable);
        request->Release();
    }
}

TEST_F(AssetBundleRequest, ABadHeaderFinishesAtOnceWithoutABundle)
{
    const std::string archive = MakeArchive({{"CAB-old", MakeBundleFile({{"a", 1}})}}, true);
    const std::string bad = "NorvoZip" + archive.substr(8);
    LogCapture log;
    AssetBundleCreateRequest* request = new AssetBundleCreateRequest(bad.data(), static_cast<uint32_t>(bad.size()));
    EXPECT_TRUE(log.Contains("Error parsing asset bundle")) << log.All();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->NeedsLoadingThread());
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f); // exact
    EXPECT_EQ(request->GetAssetBundle(), nullptr);
    request->Release();
}
} // namespace
