#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/GenerateIDFunctor.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Tests/Runtime/Mono/Serialization/ScriptSerializationFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class MapIDs : public GenerateIDFunctor
{
  public:
    int GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags) override
    {
        calls.push_back({instanceID, metaFlags});
        auto found = mapping.find(instanceID);
        return found == mapping.end() ? instanceID : found->second;
    }
    std::map<int, int> mapping;
    std::vector<std::pair<int, TransferMetaFlags>> calls;
};

std::string Id(Norvo::GameObject* object)
{
    return "#" + std::to_string(object->GetInstanceID());
}
} // namespace

TEST_F(ScriptSerializationTest, ScriptFieldsReferencesRemapWithAndWithoutWriteBack)
{
    ScriptingClass* klass = ScriptClass("References");
    Norvo::GameObject* from = NewGameObject("from");
    Norvo::GameObject* to = NewGameObject("to");
    const std::string a = Id(from), b = Id(to);

    ScriptingObject* instance = NewInstance(klass);
    CallVoid(instance, "Set", WrapperOf(from));
    MapIDs functor;
    functor.mapping[from->GetInstanceID()] = to->GetInstanceID();
    Remap(instance, functor, false);
    EXPECT_EQ(CallString(instance, "Describe"), a + "|null|[" + a + ",null]|[" + a + "]|" + a)
        << "without write-back the ids stay";
    // single, wrongType, many (2), listed, holder.target, texture: each with the field flags.
    ASSERT_EQ(functor.calls.size(), 7u);
    for (const auto& call : functor.calls)
        EXPECT_EQ(call.second, 0x800u);
    EXPECT_EQ(functor.calls[0].first, from->GetInstanceID());

    Remap(instance, functor, true);
    EXPECT_EQ(CallString(instance, "Describe"), b + "|null|[" + b + ",null]|[" + b + "]|" + b);

    // Without write-back every field is re-resolved from its id: a gone object leaves null.
    DeleteObjectLocked(to);
    Remap(instance, functor, false);
    EXPECT_EQ(CallString(instance, "Describe"), "null|null|[null,null]|[null]|null");

    // Null arrays and lists become empty ones only with write-back.
    CallVoid(instance, "Clear");
    Remap(instance, functor, false);
    EXPECT_EQ(CallString(instance, "Describe").substr(0, 20), "null|null|null|null|");
    Remap(instance, functor, true);
    EXPECT_EQ(CallString(instance, "Describe").substr(0, 16), "null|null|[]|[]|");
}

TEST_F(ScriptSerializationTest, ScriptFieldsReferenceOfTheWrongClassReadsAsNull)
{
    ScriptingClass* klass = ScriptClass("References");
    Norvo::GameObject* target = NewGameObject("target");
    ScriptingObject* instance = NewInstance(klass);
    CallVoid(instance, "Set", WrapperOf(target));
    std::vector<uint8_t> bytes = Write(instance);
    // The second reference field is the Transform one: store the game object's id there.
    int32_t id = target->GetInstanceID();
    std::memcpy(&bytes[8], &id, 4);

    // The loading thread's look-up (kThreadedSerialization) resolves the same way.
    for (uint32_t flags : {0u, static_cast<uint32_t>(kThreadedSerialization)})
    {
        ScriptingObject* copy = NewInstance(klass);
        LogCapture capture;
        Read(bytes, copy, nullptr, flags);
        EXPECT_EQ(CallString(copy, "Describe").substr(0, Id(target).size() + 6), Id(target) + "|null|") << flags;
        EXPECT_EQ(capture.CountContaining("The object of class 'GameObject' referenced by the field 'wrongType' is "
                                          "not a 'Transform'"),
                  1u)
            << capture.All();
    }
}
