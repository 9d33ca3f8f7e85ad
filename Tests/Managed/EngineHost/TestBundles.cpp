/*
 * Builds an asset bundle in memory from two parallel managed arrays and hands its bytes back to
 * managed code. BundlesMake has BundleFile turn the names and texts into one serialized file,
 * wraps that file in an uncompressed web archive and copies the archive into a new managed byte
 * array. The native objects exist only while BundleFile runs. A failure at either writing step
 * reaches the managed caller as a null array.
 */
#include "Tests/Managed/EngineHost/TestBundles.h"

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/TextAsset.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tools/WebArchive/WebArchiveWriter.h"

namespace
{
template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

std::string ManagedStringAt(ScriptingArray* array, size_t index)
{
    return Scripting::ManagedStringToStdString(
        reinterpret_cast<ScriptingString*>(Scripting::GetArrayObjectElement(array, index)));
}

// The serialized file: the bundle at path id 1, the text assets from path id 2 on.
std::string BundleFile(ScriptingArray* names, ScriptingArray* texts)
{
    SerializedFileWriter writer;
    std::vector<Object*> sources;
    AssetBundle* bundle = Produce<AssetBundle>();
    bundle->SetName("bundle");
    sources.push_back(bundle);
    for (size_t i = 0; i < Scripting::GetArrayLength(names); ++i)
    {
        TextAsset* asset = Produce<TextAsset>();
        const std::string name = ManagedStringAt(names, i);
        asset->SetName(name.c_str());
        asset->SetScriptUnchecked(ManagedStringAt(texts, i));
        // Path id 1 is kept for the bundle, so the asset at index 0 gets id 2, index 1 gets id 3,
        // and so on.
        writer.AddObject(static_cast<int>(i) + 2, *asset);
        sources.push_back(asset);
        AssetInfo info;
        info.asset = PPtr<Object>(asset);
        bundle->m_PreloadTable.push_back(info.asset);
        bundle->m_Container.insert(std::make_pair(name, info));
        if (i == 0)
            bundle->m_MainAsset = info;
    }
    // Added after the loop, when the container, preload table and main asset are already filled
    // in.
    writer.AddObject(1, *bundle);
    std::vector<uint8_t> bytes;
    const bool written = writer.Write(bytes);
    // The writer was handed references to these objects, so they are deleted only once Write has
    // run; the bytes are a separate buffer.
    DeleteObjectBatch(sources);
    // An empty string signals a failed write, which BundlesMake checks for before it builds the
    // archive.
    return written ? std::string(bytes.begin(), bytes.end()) : std::string();
}

ScriptingArray* BundlesMake(ScriptingArray* names, ScriptingArray* texts)
{
    // Each bundle's file gets a name of its own: two loaded bundles may not share files.
    static int s_Made = 0;
    // The counter is raised before use, so the first bundle's file is CAB-test-1 and the next
    // CAB-test-2.
    std::vector<WebArchiveFile> files = {{"CAB-test-" + std::to_string(++s_Made), BundleFile(names, texts)}};
    WebArchiveWriteOptions options;
    options.compressed = false;
    WebArchiveWriteResult result;
    if (files[0].data.empty() || !WriteWebArchive(files, options, result))
        return nullptr;
    ScriptingArray* array =
        Scripting::CreateArray(GetMonoManager().GetWellKnown().System_Byte, 1, result.archive.size());
    std::memcpy(Scripting::GetArrayElementPtr(array, 0, 1), result.archive.data(), result.archive.size());
    return array;
}
} // namespace

void RegisterTestBundleInternalCalls()
{
    Scripting::RegisterInternalCall("NorvoTests.Bundles::Make", reinterpret_cast<const void*>(&BundlesMake));
}
