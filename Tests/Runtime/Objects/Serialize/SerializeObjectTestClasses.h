#pragma once
// Engine classes with transfer routines, and a fixture that registers them on a clean registry.
//   NamedObject(130) <- SerializeTestHolder(1001), SerializeTestOther(1002), SerializeTestScript(1003)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Core/TaggedObjectRef.h"

// References of every kind; "m_Owner" is the link that copies between live objects leave out.
class SerializeTestHolder : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(SerializeTestHolder, 1001, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit SerializeTestHolder(MemLabel label) : NamedObject(label) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override { awakeModes.push_back(mode); }

    PPtr<Object> m_Owner;
    int32_t m_Value = 0;
    PPtr<Object> m_Strong;
    PPtr<Object> m_Weak;
    std::vector<PPtr<Object>> m_List;
    TaggedObjectRef<Object> m_Tagged;
    std::string m_Text;
    std::vector<int> awakeModes;
};

class SerializeTestOther : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(SerializeTestOther, 1002, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit SerializeTestOther(MemLabel label) : NamedObject(label) {}
    float m_Speed = 0;
};

// A layout decided per object, as a script's fields are.
class SerializeTestScript : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(SerializeTestScript, 1003, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit SerializeTestScript(MemLabel label) : NamedObject(label) {}
    bool HasScriptDefinedLayout() const override { return true; }
    void AwakeFromLoad(AwakeFromLoadMode mode) override { awakeModes.push_back(mode); }

    bool hasSecondField = false;
    int32_t m_First = 0;
    int32_t m_Second = 0;
    std::vector<int> awakeModes;
};

class SerializeObjectTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* Make()
    {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
};
