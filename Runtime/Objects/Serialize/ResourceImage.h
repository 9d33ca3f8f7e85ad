#pragma once
// Side files of a serialized file that hold large data blobs: path + ".resG" and path + ".res" are
// loaded whole into memory, path + ".resS" is streamed (only its path is kept; its readers fetch the
// bytes themselves). A transfer routine makes one image active on its read cursor and then takes
// pointers straight into its memory.
#include <cstdint>
#include <string>

enum ResourceImageMode
{
    kResourceImageGPU = 0,      // ".resG"
    kResourceImageDefault = 1,  // ".res"
    kStreamedResourceImage = 2, // ".resS"
    kResourceImageCount = 3,
};

class ResourceImage
{
  public:
    // Streamed: keeps the path only. Otherwise reads the whole file into memory labelled "Resource".
    ResourceImage(const std::string& path, bool streamed);
    ~ResourceImage();
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    // Null for a streamed image.
    const uint8_t* GetData() const { return m_Data; }
    int GetSize() const { return m_Size; }
    // Set only for a streamed image.
    const std::string& GetPath() const { return m_Path; }
    bool IsStreamed() const { return m_Data == nullptr; }

  private:
    uint8_t* m_Data = nullptr;
    int m_Size = 0;
    std::string m_Path;
};

// The three images of one serialized file, in mode order; a missing side file leaves its slot null.
// The group's owner (the serialized file) frees them with UnloadResourceImageGroup.
struct ResourceImageGroup
{
    ResourceImage* resourceImages[kResourceImageCount] = {nullptr, nullptr, nullptr};
};

void LoadResourceImageGroup(const std::string& serializedFilePath, ResourceImageGroup& group);
void UnloadResourceImageGroup(ResourceImageGroup& group);

// Where a streamed blob lies in the streamed image.
struct StreamedResourceInfo
{
    int offset = 0;
    int size = 0;
    std::string path;
};
