#pragma once
// The header and directory at the front of an uncompressed ("NorvoRaw") bundle file.
#include "Runtime/Player/AssetBundles/AssetBundle.h"

class File;

enum UncompressedBundleHeaderResult : int
{
    kUncompressedBundleHeaderOk = 0,
    kUncompressedBundleHeaderFailed = 1, // already reported, or refused without a message
};

// Reads from the start of the open file; fills files with offsets from the file's start.
UncompressedBundleHeaderResult ReadUncompressedBundleHeader(File& file, AssetBundleFileList& files);
