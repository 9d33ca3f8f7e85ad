/*
 * Turns a download into its bundle, choosing by request type: a cached request is asked for its
 * bundle, while a plain one has its web stream made into a bundle with the compatibility check on.
 */
#include "Runtime/Player/AssetBundles/AssetBundleFromWWW.h"

#include "Platform/URLLoading/URLParts.h"
#include "Runtime/Player/AssetBundles/AssetBundleLoading.h"
#include "Runtime/Player/Caching/WWWCached.h"
#include "Runtime/Player/WWW/WWW.h"

AssetBundle* CreateAssetBundleFromWWW(WWW* download)
{
    if (!download || !WWW::IsDone(download))
        return nullptr;
    if (download->GetType() == WWW::kCachedRequest)
        return static_cast<WWWCached*>(download)->GetAssetBundle();
    download->BlockUntilDone();
    // The bundle's name shows in messages: no user info in it.
    return CreateAssetBundleFromStream(download->GetWebStream(), URLWithoutUserInfo(download->GetUrl()), true);
}

AssetBundle* GetAssetBundleFromWWW(WWW* download)
{
    // Taken before the IsDone test of CreateAssetBundleFromWWW, which would return null for a
    // cached request still running.
    if (download && download->GetType() == WWW::kCachedRequest)
        return static_cast<WWWCached*>(download)->GetAssetBundle();
    return CreateAssetBundleFromWWW(download);
}
