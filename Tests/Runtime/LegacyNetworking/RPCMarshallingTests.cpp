// Script remote procedure calls packed and invoked over mcs-compiled scripts: an array's cost on the wire,
// an array count that the rest of the stream cannot hold, and the message information of a call.
#include "Platform/NetKit/BitStream.h"
#include "Runtime/LegacyNetworking/RPCMarshalling.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using ScriptBehaviourTesting::ScriptBehaviourFixture;

class RPCMarshallingTest : public ScriptBehaviourFixture
{
  protected:
    // The managed object[] a script hands to NetworkView.RPC.
    static ScriptingArray* Arguments(ScriptingObject* first)
    {
        const WellKnownScriptingClasses& known = MonoTestRuntime::Get().GetWellKnown();
        ScriptingArray* arguments = Scripting::CreateArray(known.System_Object, sizeof(void*), 1);
        Scripting::SetArrayObjectElement(arguments, 0, first);
        return arguments;
    }
    static ScriptingObject* Bytes(std::initializer_list<uint8_t> values)
    {
        const WellKnownScriptingClasses& known = MonoTestRuntime::Get().GetWellKnown();
        ScriptingArray* array = Scripting::CreateArray(known.System_Byte, 1, values.size());
        size_t i = 0;
        for (uint8_t value : values)
            *static_cast<uint8_t*>(Scripting::GetArrayElementPtr(array, i++, 1)) = value;
        return reinterpret_cast<ScriptingObject*>(array);
    }
};

TEST_F(RPCMarshallingTest, AByteArrayOfThreeCostsItsCountAndItsBytes)
{
    AddScript("RpcReceiver");
    BitStream stream;
    ASSERT_TRUE(MarshalRPC(*host, "Bytes", stream, Arguments(Bytes({1, 2, 3}))));
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 32u + 24u);
    InvokeRPC(*host, "Bytes", stream, -1, NetworkViewID::SceneID(1), 0);
    EXPECT_EQ(Drain(), "Bytes 1,2,3");
}

TEST_F(RPCMarshallingTest, AnArrayCountTheStreamCannotHoldFailsTheCall)
{
    AddScript("RpcReceiver");
    BitStream stream;
    stream.WriteUInt32(0x7FFFFFFF); // two gigabytes announced, three bytes there
    for (uint8_t value : {1, 2, 3})
        stream.WriteUInt8(value);
    LogCapture log;
    InvokeRPC(*host, "Bytes", stream, -1, NetworkViewID::SceneID(1), 0);
    EXPECT_EQ(Drain(), "");
    EXPECT_TRUE(log.Contains("Failed to invoke arriving RPC method because the parameters didn't match the function "
                             "declaration. 'Bytes' of 'RpcReceiver'."))
        << log.All();
}

TEST_F(RPCMarshallingTest, TheMessageInformationNeedsNoArgument)
{
    AddScript("RpcReceiver");
    int32_t value = 5;
    ScriptingObject* five = Scripting::Box(MonoTestRuntime::Get().GetWellKnown().System_Int32, &value);
    BitStream stream;
    ASSERT_TRUE(MarshalRPC(*host, "Take", stream, Arguments(five)));
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 32u);
    InvokeRPC(*host, "Take", stream, -1, NetworkViewID::SceneID(1), 0);
    EXPECT_EQ(Drain(), "Take 5 from -1"); // no manager: the sender is no player
}
} // namespace
