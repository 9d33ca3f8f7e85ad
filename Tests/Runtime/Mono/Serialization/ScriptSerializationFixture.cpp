#include "Tests/Runtime/Mono/Serialization/ScriptSerializationFixture.h"

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Mono/ScriptClasses/TextAsset.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"

namespace
{
ScriptingClass* StandIn(const char* name)
{
    return MonoTestRuntime::Get().FindClass("Assembly-CSharp.dll", "NorvoEngine", name);
}
} // namespace

void ScriptSerializationTest::SetUp()
{
    MonoManager& manager = MonoTestRuntime::Get();
    RegisterBuiltinValueInternalCalls();
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterSceneClasses();
        RegisterManagerClasses();
        NORVO_REGISTER_CLASS(MonoBehaviour);
        NORVO_REGISTER_CLASS(TextAsset);
        NORVO_REGISTER_CLASS(MonoScript);
    };
    StartEngineHost(hostOptions);

    auto& known = const_cast<WellKnownScriptingClasses&>(manager.GetWellKnown());
    m_SavedWellKnown = known;
    known.SerializeField = StandIn("SerializeField");
    known.SerializePrivateVariables = StandIn("SerializePrivateVariables");
    known.ISerializationCallbackReceiver =
        MonoTestRuntime::Get().FindClass("NorvoEngine.dll", "NorvoEngine", "ISerializationCallbackReceiver");
    known.ISerializationCallbackReceiver_OnBeforeSerialize =
        Scripting::FindMethod(known.ISerializationCallbackReceiver, "OnBeforeSerialize", 0, 0);
    known.ISerializationCallbackReceiver_OnAfterDeserialize =
        Scripting::FindMethod(known.ISerializationCallbackReceiver, "OnAfterDeserialize", 0, 0);
    ASSERT_NE(known.Matrix4x4, nullptr);
    ASSERT_FALSE(known.ISerializationCallbackReceiver_OnAfterDeserialize.IsNull());
}

void ScriptSerializationTest::TearDown()
{
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    StopEngineHost();
    const_cast<WellKnownScriptingClasses&>(MonoTestRuntime::Get().GetWellKnown()) = m_SavedWellKnown;
}

ScriptingClass* ScriptSerializationTest::ScriptClass(const char* name)
{
    return MonoTestRuntime::Get().FindClass("Assembly-CSharp.dll", "SerializationFixtures", name);
}

ScriptingObject* ScriptSerializationTest::NewInstance(ScriptingClass* klass)
{
    ScriptingObject* instance = Scripting::NewObject(klass);
    Scripting::RunDefaultConstructorLogged(instance);
    return instance;
}

std::string ScriptSerializationTest::CallString(ScriptingObject* instance, const char* method)
{
    ScriptingInvocation invocation(
        Scripting::FindMethodInHierarchy(Scripting::GetObjectClass(instance), method, Scripting::kFilterRejectStatic));
    invocation.object = instance;
    ScriptingObject* exception = nullptr;
    ScriptingObject* result = invocation.Invoke(&exception);
    EXPECT_EQ(exception, nullptr) << method;
    return Scripting::ManagedStringToStdString(reinterpret_cast<ScriptingString*>(result));
}

void ScriptSerializationTest::CallVoid(ScriptingObject* instance, const char* method, ScriptingObject* argument)
{
    ScriptingInvocation invocation(
        Scripting::FindMethodInHierarchy(Scripting::GetObjectClass(instance), method, Scripting::kFilterRejectStatic));
    invocation.object = instance;
    if (argument)
        invocation.arguments.AddObject(argument);
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
    EXPECT_EQ(exception, nullptr) << method;
}

std::vector<uint8_t> ScriptSerializationTest::Write(ScriptingObject* instance, MonoScriptCache* cache)
{
    std::vector<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    StreamedBinaryWrite transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    TransferScriptFields(transfer, instance, Scripting::GetObjectClass(instance), cache);
    EXPECT_TRUE(transfer.GetCachedWriter().EndWrite());
    return bytes;
}

void ScriptSerializationTest::Read(const std::vector<uint8_t>& bytes, ScriptingObject* instance, MonoScriptCache* cache,
                                   uint32_t flags)
{
    MemoryCacheReader reader(bytes);
    StreamedBinaryRead transfer(flags);
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    TransferScriptFields(transfer, instance, Scripting::GetObjectClass(instance), cache);
    transfer.GetCachedReader().EndRead();
}

TypeTree ScriptSerializationTest::MakeTypeTree(ScriptingObject* instance, MonoScriptCache* cache)
{
    TypeTree root;
    TypeTreeTransfer transfer(0, root, nullptr, 0);
    transfer.BeginField("Base", "MonoBehaviour", nullptr, 0);
    TransferScriptFields(transfer, instance, Scripting::GetObjectClass(instance), cache);
    transfer.EndField();
    return root;
}

void ScriptSerializationTest::Remap(ScriptingObject* instance, GenerateIDFunctor& functor, bool writeBack,
                                    MonoScriptCache* cache)
{
    RemapPPtrTransfer transfer(0, writeBack);
    transfer.SetGenerateIDFunctor(&functor);
    TransferScriptFields(transfer, instance, Scripting::GetObjectClass(instance), cache);
}

Norvo::GameObject* ScriptSerializationTest::NewGameObject(const char* name)
{
    auto* gameObject = static_cast<Norvo::GameObject*>(
        Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    return gameObject;
}

ScriptingObject* ScriptSerializationTest::WrapperOf(Norvo::GameObject* gameObject)
{
    return Scripting::GetOrCreateManagedWrapper(gameObject);
}
