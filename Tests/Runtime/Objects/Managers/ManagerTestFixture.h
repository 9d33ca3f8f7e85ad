#pragma once
// A fresh registry with the manager classes of this library plus stand-ins for the other slots' classes
// (registered under the slot class names), an empty manager context looked up again, and a fake
// settings file served through the loading and persistent-manager hooks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Objects/Managers/GameManager.h"

// Stands in for a manager class of another library; counts its awakenings.
class FakeManager : public GameManager
{
  public:
    FakeManager(MemLabel label, int classID) : GameManager(label), m_FakeClassID(classID) {}
    int GetClassID() const override { return m_FakeClassID; }
    const char* GetName() const override { return GetClassName().c_str(); }
    void AwakeFromLoad(AwakeFromLoadMode mode) override { m_AwakeModes.push_back(mode); }

    std::vector<int> m_AwakeModes;

  private:
    int m_FakeClassID;
};

// One object listed by the fake settings file.
struct FakeFileObject
{
    int classID;
    int instanceID;
};

// The fake settings file "mainData" and what was asked of the hooks.
struct FakeSettingsFile
{
    static std::vector<FakeFileObject> objects;
    static int reads;           // objects produced through the read hook
    static int reservedFileIDs; // last value handed to the file-id reservation, 0 when none
};

class ManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Adds an object to the fake file "mainData"; it is read (produced) on first dereference.
    void AddToFile(int classID, int instanceID) { FakeSettingsFile::objects.push_back({classID, instanceID}); }
    // Every global manager's class in the file, ids 2, 4, 6 ... in slot order, leaving out `skipClassID`.
    void FillFileWithGlobalManagers(int skipClassID = -1);
    // A run-time object of the class.
    Object* Make(int classID);
    // What the delayed-call manager reads as game time and frame count.
    void SetFakeTime(double time, int frame);
};
