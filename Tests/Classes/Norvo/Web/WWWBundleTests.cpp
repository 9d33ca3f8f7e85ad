#include <gtest/gtest.h>

#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Streams/Cache/Cache.h"
#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Foundation/Streams/WebStreamHooks.h"
#include "Runtime/Player/AssetBundles/AssetBundleFromWWW.h"
#include "Runtime/Player/AssetBundles/AssetBundleLoading.h"
#include "Runtime/Player/AssetBundles/CachedBundleProduction.h"
#include "Runtime/Player/Caching/AsyncCachedNorvoWebStream.h"
#include "Runtime/Player/Caching/CachingManager.h"
#include "Runtime/Player/Caching/WWWCached.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Tests/Classes/Norvo/Web/WWWTestSupport.h"
#include "Tests/Runtime/Player/AssetBundles/AssetBundleTestFixture.h"
#include "Tests/Support/Http/LoopbackHttpServer.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Bundles served by a loopback server and fetched the way scripts fetch them: a plain download, or
// through the download cache.
class WWWBundles : public AssetBundleTest
{
  protected:
    void SetUp() override
    {
        AssetBundleTest::SetUp();
        InstallWebRequests();
        m_PreviousApplicationFolder = GetApplicationFolder();
        SetApplicationFolder(m_Folder.Path("Application"));
        InstallCachingServices();
        InstallCachingBundleHooks();
        m_Archive = MakeArchive({{"CAB-hero-01", MakeBundleFile({{"assets/hero.prefab", 7}})}}, true);
        m_Server.reset(new LoopbackHttpServer(
            [this](const HttpTestRequest&) {
                return HttpTestReply{{LoopbackHttpServer::Response(200, "OK", m_Archive)}, 0};
            }));
    }
    void TearDown() override
    {
        m_Server.reset();
        DestroyPreloadManager();
        DestroyCachingManager();
        SetWebStreamDiskCacheFactory(nullptr);
        SetCachedBundleHooks(nullptr);
        ResetWebRequests();
        SetApplicationFolder(m_PreviousApplicationFolder);
        AssetBundleTest::TearDown();
    }

    // The main loop's part: transfers, then the loading thread's integration.
    static bool PollUntilDone(WWW* request)
    {
        return PollWebUntil(
            [request]
            {
                GetPreloadManager().UpdateFrame();
                return WWW::IsDone(request);
            });
    }
    static int HeroValue(AssetBundle* bundle)
    {
        auto* asset = dynamic_cast<BundleTestAsset*>(bundle->Load("assets/hero.prefab", BundleTestAsset::kClassID));
        return asset ? asset->m_Value : -1;
    }
    Cache& ReadyCache()
    {
        GetCachingManager().SetEnabled(true);
        Cache* cache = GetCachingManager().GetCurrentCache();
        PollWebUntil([cache] { return cache->IsIndexReady(); });
        return *cache;
    }

    std::string m_Archive;
    std::unique_ptr<LoopbackHttpServer> m_Server;
    std::string m_PreviousApplicationFolder;
};

TEST_F(WWWBundles, ADownloadedArchiveBecomesABundleNamedByItsURL)
{
    WWW* request = WWW::Create(m_Server->Url("/hero.norvo3d").c_str(), nullptr, 0, WWWHeaders(), false, 0, 0);
    EXPECT_EQ(CreateAssetBundleFromWWW(request), nullptr) << "nothing before the download is done";
    ASSERT_TRUE(PollUntilDone(request));
    ASSERT_NE(request->GetWebStream(), nullptr) << "the archive was handed to a web stream from byte 0";
    EXPECT_FALSE(request->GetWebStream()->HasError()) << request->GetWebStream()->GetError();
    AssetBundle* bundle = CreateAssetBundleFromWWW(request);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(HeroValue(bundle), 7);
    UnloadAssetBundle(bundle, true);
    WWW::Release(request);
}

TEST_F(WWWBundles, ACacheMissDownloadsIntoTheCacheThenLoadsFromIt)
{
    ReadyCache();
    std::string url = "http://user:s3cret@127.0.0.1:" + std::to_string(m_Server->Port()) + "/hero.norvo3d?v=1";
    std::string shown = m_Server->Url("/hero.norvo3d?v=1");
    // Logged without credentials or query, which may carry tokens.
    const std::string logged = m_Server->Url("/hero.norvo3d") + "\n";
    LogCapture log;
    auto* first = new WWWCached(url.c_str(), 1, 0);
    ASSERT_TRUE(PollUntilDone(first));
    EXPECT_EQ(first->GetError(), nullptr) << first->GetError();
    EXPECT_TRUE(log.Contains("starting www download: " + logged)) << log.All();
    EXPECT_TRUE(log.Contains("loading from cache: " + logged)) << log.All();
    EXPECT_FALSE(log.Contains("s3cret")) << "credentials never reach the log";
    EXPECT_FALSE(log.Contains("v=1")) << "nor does the query";
    EXPECT_FLOAT_EQ(first->GetProgress(), 1.0f);
    AssetBundle* bundle = first->GetAssetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(HeroValue(bundle), 7);
    EXPECT_TRUE(GetCachingManager().IsVersionCached(shown, 1));
    UnloadAssetBundle(bundle, true);
    WWW::Release(first);
    size_t served = m_Server->Requests().size();
    EXPECT_EQ(served, 1u);

    // Now in the cache: served without asking the server.
    auto* second = new WWWCached(url.c_str(), 1, 0);
    ASSERT_TRUE(PollUntilDone(second));
    AssetBundle* cached = second->GetAssetBundle();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(HeroValue(cached), 7);
    EXPECT_EQ(m_Server->Requests().size(), served);
    UnloadAssetBundle(cached, true);
    WWW::Release(second);
}

TEST_F(WWWBundles, WithCachingDisabledTheRequestNeitherReadsNorWritesTheCache)
{
    ReadyCache();
    GetCachingManager().SetEnabled(false);
    std::string url = m_Server->Url("/plain.norvo3d");
    LogCapture log;
    auto* request = new WWWCached(url.c_str(), 3, 0);
    ASSERT_TRUE(PollUntilDone(request));
    AssetBundle* bundle = request->GetAssetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(HeroValue(bundle), 7);
    EXPECT_FALSE(GetCachingManager().IsVersionCached(url, 3));
    EXPECT_FALSE(log.Contains("loading from cache")) << log.All();
    EXPECT_EQ(request->GetData(), nullptr);
    EXPECT_TRUE(log.Contains("WWWCached data can only be accessed using the assetBundle property!"));
    UnloadAssetBundle(bundle, true);
    WWW::Release(request);
}
} // namespace
