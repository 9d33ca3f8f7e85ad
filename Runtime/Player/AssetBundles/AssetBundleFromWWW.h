#pragma once
// The asset bundle of a finished download: a plain request's web stream made into a bundle named by
// its URL, or a cached request's bundle from the download cache. Main thread.
class AssetBundle;
class WWW;

// Null while the download is not finished.
AssetBundle* CreateAssetBundleFromWWW(WWW* download);
// As above for plain requests; a cached request is waited for (WWWCached::GetAssetBundle).
AssetBundle* GetAssetBundleFromWWW(WWW* download);
