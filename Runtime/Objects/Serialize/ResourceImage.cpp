/*
 * Looks for the side files next to a serialized file and makes an image for each one found. The
 * index of a slot selects both the extension and the treatment: the streamed image keeps its path,
 * the others fill an aligned buffer in the constructor. Loading overwrites the slots without
 * freeing them, so a group in use must be unloaded first.
 */
#include "Runtime/Objects/Serialize/ResourceImage.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>

#include "Runtime/Foundation/Files/File.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"

ResourceImage::ResourceImage(const std::string& path, bool streamed)
{
    // No buffer is allocated here, and the null data pointer is what makes IsStreamed true.
    if (streamed)
    {
        m_Path = path;
        return;
    }
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
    {
        // Offsets into an image are stored as 32-bit values: a larger side file cannot be addressed.
        if (info.st_size > INT_MAX)
            NORVO_ERROR(Format("Resource image '%s' is too large (%lld bytes)", path.c_str(),
                               static_cast<long long>(info.st_size)));
        else
            m_Size = static_cast<int>(info.st_size);
    }
    m_Data = static_cast<uint8_t*>(NORVO_MALLOC_ALIGNED(kMemResource, static_cast<size_t>(m_Size), 16));
    size_t got = 0;
    if (FILE* file = OpenRegularFileForReading(path))
    {
        got = std::fread(m_Data, 1, static_cast<size_t>(m_Size), file);
        std::fclose(file);
    }
    // The count stays 0 when the file cannot be opened, so one comparison covers that and a short
    // read.
    if (got != static_cast<size_t>(m_Size))
        NORVO_ERROR("Resource image couldn't be loaded completely");
}

ResourceImage::~ResourceImage()
{
    if (m_Data)
        NORVO_FREE(kMemResource, m_Data);
}

void LoadResourceImageGroup(const std::string& serializedFilePath, ResourceImageGroup& group)
{
    static const char* const kExtensions[kResourceImageCount] = {"resG", "res", "resS"};
    for (int i = 0; i < kResourceImageCount; ++i)
    {
        std::string path = serializedFilePath + "." + kExtensions[i];
        struct stat info;
        // A directory with this name counts as missing.
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            group.resourceImages[i] = NORVO_NEW(ResourceImage, kMemResource, path, i == kStreamedResourceImage);
        else
            group.resourceImages[i] = nullptr;
    }
}

void UnloadResourceImageGroup(ResourceImageGroup& group)
{
    for (ResourceImage*& image : group.resourceImages)
    {
        NORVO_DELETE(image, kMemResource);
        // Leaves no pointer to the freed image in the group.
        image = nullptr;
    }
}
