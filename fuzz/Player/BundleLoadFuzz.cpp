// Feeds arbitrary bytes to the loading of an asset bundle, as a downloaded bundle or an uncompressed
// bundle file: the first byte picks which. A downloaded one is an archive whose LZMA data the memory
// stream decodes, whose directory names the bundle's serialized files, which the persistent manager
// then reads; a file is read through its own header and directory. A bundle that loads has all its
// assets loaded (meshes, raw and compressed, and a material) and is unloaded with them. Whatever the
// bytes, loading fails with a message or the assets read, and nothing reads or writes outside what
// it owns.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Runtime/Player/AssetBundles/AssetBundleLoading.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tools/WebArchive/WebArchiveWriter.h"

namespace
{
enum : uint8_t
{
    kDownloaded = 0,
    kUncompressedFile = 1,
};

std::string s_Folder;

Object* Make(int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    object->ResetToDefaults();
    return object;
}

Mesh* Quad(const char* name, int compression)
{
    Mesh* mesh = static_cast<Mesh*>(Make(Mesh::kClassID));
    mesh->SetName(name);
    mesh->ResizeVertices(4, kVertexChannelMaskVertex | kVertexChannelMaskNormal | kVertexChannelMaskTexCoord0);
    StrideIterator<Vector3f> positions = mesh->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    for (uint32_t v = 0; v < 4; ++v)
        positions[v] = Vector3f(float(v & 1), float(v >> 1), 0.0f);
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    mesh->SetTriangles(indices, 6, 0, kTopologyTriangles, Mesh::kIndices16Bit);
    mesh->SetMeshCompression(compression);
    return mesh;
}

// A bundle's serialized file: the AssetBundle at path id 1 listing the assets after it.
std::string BundleFile()
{
    SerializedFileWriter writer;
    AssetBundle* bundle = static_cast<AssetBundle*>(Make(AssetBundle::kClassID));
    bundle->SetName("bundle");
    bundle->m_RuntimeCompatibility = 1;
    std::vector<Object*> assets = {Quad("raw quad", 0), Quad("compressed quad", 2), Make(ClassID::kMaterial)};
    writer.AddObject(1, *bundle);
    for (size_t i = 0; i < assets.size(); ++i)
    {
        writer.AddObject(static_cast<int>(i) + 2, *assets[i]);
        bundle->m_PreloadTable.push_back(PPtr<Object>(assets[i]));
        AssetInfo info;
        info.asset = PPtr<Object>(assets[i]);
        bundle->m_Container.insert(std::make_pair("assets/" + std::to_string(i), info));
        if (i == 0)
            bundle->m_MainAsset = info;
    }
    std::vector<uint8_t> bytes;
    if (!writer.Write(bytes))
        std::exit(1);
    assets.push_back(bundle);
    DeleteObjectBatch(assets);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> Archive(const std::vector<WebArchiveFile>& files, bool compressed)
{
    WebArchiveWriteOptions options;
    options.compressed = compressed;
    options.lzmaPreset = 1;
    options.dictionarySize = 1 << 16;
    WebArchiveWriteResult result;
    if (!WriteWebArchive(files, options, result))
        std::exit(1);
    std::vector<uint8_t> bytes = FuzzSupport::Prefixed(compressed ? kDownloaded : kUncompressedFile, result.archive);
    if (!compressed)
    {
        // An uncompressed bundle file's last header field is the size of its directory.
        uint32_t directorySize = 4;
        for (const WebArchiveFile& file : files)
            directorySize += static_cast<uint32_t>(file.name.size()) + 1 + 8;
        const size_t at = 1 + result.headerSize - options.headerPadding - 4;
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(directorySize >> (24 - 8 * i));
    }
    return bytes;
}

void WriteSeeds(const std::string& directory)
{
    const std::string bundle = BundleFile();
    FuzzSupport::WriteSeed(directory, "downloaded", Archive({{"CAB-meshes", bundle}}, true));
    FuzzSupport::WriteSeed(directory, "downloaded-two-files",
                           Archive({{"CAB-meshes", bundle}, {"CAB-meshes.resS", std::string(64, 'r')}}, true));
    FuzzSupport::WriteSeed(directory, "uncompressed-file", Archive({{"CAB-meshes", bundle}}, false));
}

void DestroyAllObjects()
{
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterAssetBundleClasses();
        RegisterMeshRenderingClasses();
        RegisterTexturesTextClasses();
        RegisterShadingClasses();
    };
    hostOptions.installServices = [&] { InstallObjectsServices(); };
    StartEngineHost(hostOptions);
    char pattern[] = "/tmp/norvo-bundle-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        std::exit(1);
    s_Folder = std::string(pattern) + "/";
    SetBasePath(s_Folder);
    InstallPersistentManagerServices();
    new PathNamePersistentManager(0, 2); // lives for the process
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    AssetBundle* bundle = nullptr;
    if (data[0] % 2 == kDownloaded)
        bundle = CreateAssetBundleFromMemoryImmediate(data + 1, static_cast<uint32_t>(size - 1), true);
    else
    {
        const std::string path = s_Folder + "bundle.norvo3d";
        {
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        }
        bundle = CreateAssetBundleFromFile(path);
    }
    if (bundle)
    {
        for (Object* asset : bundle->LoadAll(Object::kClassID))
            if (Mesh* mesh = dynamic_cast<Mesh*>(asset))
            {
                mesh->RecalculateBounds();
                IndexArray triangles;
                mesh->GetTriangles(triangles);
            }
        UnloadAssetBundle(bundle, true);
    }
    DestroyAllObjects();
    return 0;
}
