#pragma once
// A clean registry with the resources container and a small asset class that references other
// objects; a persistent manager over a temporary data folder; and a builder for files of such assets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTempFiles.h"

class PathNamePersistentManager;

class ResourceTestAsset : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(ResourceTestAsset, 234, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit ResourceTestAsset(MemLabel label) : NamedObject(label) {}
    int32_t m_Value = 0;
    std::vector<PPtr<Object>> m_References;
};

class ResourcesTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;
    // Registers the classes a suite needs beyond the object core, the container and the test asset;
    // runs before the classes initialise.
    virtual void RegisterExtraClasses() {}

    ResourceTestAsset* MakeAsset(int value);
    // Writes the objects into the folder under name, object i at path id i + 1, and answers the path.
    // References between them are written as references inside the file.
    std::string WriteFile(const std::string& name, const std::vector<Object*>& objects);
    // The same with the path id of each object given.
    std::string WriteFile(const std::string& name, const std::vector<std::pair<int, Object*>>& objects);
    // The instance id that path id pathID of the file has, loaded or not.
    int FileObjectID(const std::string& name, int pathID);
    static void DestroyAllObjects();

    SerializeTempFolder m_Folder;
    PathNamePersistentManager* m_Manager = nullptr;
};
