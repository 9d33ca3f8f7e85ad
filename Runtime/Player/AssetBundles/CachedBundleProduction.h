#pragma once
// The bundle object of a bundle read back from the download cache: the AssetBundle stored in its
// first file (path id 1, else 2), or one made from code, carrying the cached entry's file names.
// Installed with the cached-bundle hooks by InstallCachingBundleHooks (part of InstallPlayerServices).
void InstallCachingBundleHooks();
