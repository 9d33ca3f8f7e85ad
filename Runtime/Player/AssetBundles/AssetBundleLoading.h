#pragma once
// Turns bundle data into a loaded AssetBundle: an archive in memory, a decoded web stream, or an
// uncompressed bundle file. The bundle's serialized files are registered with the persistent manager,
// its AssetBundle object is found among them (or made), and it is checked against this player.
// Main thread. Every failure logs its message and answers null.
#include <cstdint>
#include <string>

#include "Runtime/Player/AssetBundles/AssetBundle.h"

class WebStream;

// Decodes the whole archive before answering.
AssetBundle* CreateAssetBundleFromMemoryImmediate(const void* bytes, uint32_t length, bool checkCompatibility);
// The stream must have finished decoding. A stream asked again answers the bundle it already made.
AssetBundle* CreateAssetBundleFromStream(WebStream* stream, const std::string& bundleName, bool checkCompatibility);
// Only uncompressed ("NorvoRaw") bundle files.
AssetBundle* CreateAssetBundleFromFile(const std::string& path);
// files may be null; the bundle takes it. stream may be null; the bundle takes a reference.
AssetBundle* GetOrCreateAssetBundleObject(const std::string& bundleName, const std::string& firstFileName,
                                          AssetBundleFileList* files, WebStream* stream, bool checkCompatibility);
// Closes the bundle's files; with unloadAllLoadedObjects their loaded objects are destroyed,
// otherwise they stay alive as run-time objects. Destroys the bundle object.
void UnloadAssetBundle(AssetBundle* bundle, bool unloadAllLoadedObjects);
