#pragma once
// Classes read from fixture files, and a fixture with a clean registry, a persistent manager and a
// temporary data folder (the base folder for relative paths).
//   NamedObject(130) <- PersistItem(200), PersistRenamed(1011)
//   EditorExtension(18) <- PersistComponent(2, abstract) <- PersistAnimator(95), PersistScript(114),
//       PersistRigidbody(54), PersistCanvas(223), PersistTransform(4)
//   EditorExtension(18) <- PersistGameObject(1), PersistTerrainData(156), PersistTexture(28)
//   Object(0) <- PersistManagerBase(9, abstract) <- PersistSettings(6)
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Objects/Core/EditorExtension.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTempFiles.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

class PathNamePersistentManager;

// Every AwakeFromLoad of the classes below appends (instance id, mode) here; main thread only.
struct PersistAwakeRecord
{
    int instanceID;
    int classID;
    int mode;
};
std::vector<PersistAwakeRecord>& PersistAwakeLog();

class PersistItem : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(PersistItem, 200, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit PersistItem(MemLabel label) : NamedObject(label) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;

    int32_t m_Value = 0;
    PPtr<Object> m_Other;
    std::string m_Text;
    bool threadAwakeDone = false;
    // Seconds each AwakeFromLoad of any PersistItem sleeps.
    static double s_AwakeSleep;
    // When set, the thread awake also loads m_Other (as a real class would fetch what it needs).
    static std::atomic<bool> s_ThreadAwakeLoadsReference;
    // When set, a read on the loading thread looks m_Other up as soon as it is read, as a script's object
    // fields do, and keeps what it found in otherWhileRead.
    static std::atomic<bool> s_ReadLoadsReference;
    Object* otherWhileRead = nullptr;
    static std::atomic<int> s_ThreadAwakeCount;
};

class PersistRenamed : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(PersistRenamed, 1011, NamedObject)
  public:
    explicit PersistRenamed(MemLabel label) : NamedObject(label) {}
};

#define PERSIST_DECLARE_AWAKE_CLASS(Name, Id, Base)                                                                    \
    class Name : public Base                                                                                           \
    {                                                                                                                  \
        NORVO_DECLARE_OBJECT_CLASS(Name, Id, Base)                                                                     \
      public:                                                                                                          \
        explicit Name(MemLabel label) : Base(label) {}                                                                 \
        void AwakeFromLoad(AwakeFromLoadMode mode) override                                                            \
        {                                                                                                              \
            PersistAwakeLog().push_back({GetInstanceID(), GetClassID(), mode});                                        \
        }                                                                                                              \
    };

class PersistComponent : public EditorExtension
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(PersistComponent, 2, EditorExtension)
  public:
    explicit PersistComponent(MemLabel label) : EditorExtension(label) {}
};
class PersistManagerBase : public Object
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(PersistManagerBase, 9, Object)
  public:
    explicit PersistManagerBase(MemLabel label) : Object(label) {}
};
PERSIST_DECLARE_AWAKE_CLASS(PersistAnimator, 95, PersistComponent)
PERSIST_DECLARE_AWAKE_CLASS(PersistScript, 114, PersistComponent)
PERSIST_DECLARE_AWAKE_CLASS(PersistRigidbody, 54, PersistComponent)
PERSIST_DECLARE_AWAKE_CLASS(PersistCanvas, 223, PersistComponent)
PERSIST_DECLARE_AWAKE_CLASS(PersistTransform, 4, PersistComponent)
PERSIST_DECLARE_AWAKE_CLASS(PersistGameObject, 1, EditorExtension)
PERSIST_DECLARE_AWAKE_CLASS(PersistTerrainData, 156, EditorExtension)
PERSIST_DECLARE_AWAKE_CLASS(PersistTexture, 28, EditorExtension)
PERSIST_DECLARE_AWAKE_CLASS(PersistSettings, 6, PersistManagerBase)

class PersistentManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* Make()
    {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
    PersistItem* MakeItem(int value, const std::string& text = std::string());
    // Writes the file into the data folder and returns its bytes; the source objects are destroyed.
    std::vector<uint8_t> WriteFile(const std::string& name, SerializedFileWriter& writer);
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) { m_Folder.Write(name, bytes); }
    std::string DataPath(const std::string& name) const { return m_Folder.Path(name); }
    // Destroys every live object (the objects loaded so far), leaving the files and the manager.
    void DestroyAllObjects();

    SerializeTempFolder m_Folder;
    PathNamePersistentManager* m_Manager = nullptr;
    std::vector<Object*> m_Sources;
};

// Offsets inside a version-9 file made by the writer with the default engine version.
struct Version9Layout
{
    static constexpr size_t kTypeCount = 20 + 8 + 4;
    static constexpr size_t kObjectCount = kTypeCount + 8;
    // Field offsets of object entry i (short path ids).
    static constexpr size_t Entry(size_t i) { return kObjectCount + 4 + i * 20; }
};

void PutLittle32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
void PutBig32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
