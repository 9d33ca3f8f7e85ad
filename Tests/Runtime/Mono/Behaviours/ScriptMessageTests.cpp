/*
 * Native code sends messages to managed test scripts, which write what they receive to a journal,
 * and the tests compare that journal as one comma-joined text. Drain returns the entries gathered
 * since its last call, so tests call it after setup to drop what creating the scripts wrote, then
 * again after each action. Between them they follow a message from the choice of receivers in the
 * hierarchy, through payload conversion and the per-class method table, to the order of the update
 * passes. Refused methods and mismatched arguments leave no journal entry and are checked through
 * captured log text instead.
 */
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

#include <cstring>

#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"

namespace
{
using namespace ScriptBehaviourTesting;
using ScriptMessages = ScriptBehaviourFixture;

// A script asset of the class with the execution order, given to it as a loaded asset gets it.
MonoScript* ScriptWithOrder(const char* className, int32_t order)
{
    auto* script =
        static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    script->Init("", className, "Game", "Assembly-CSharp.dll", false);
    // The script is written out to plain bytes, the order is patched in place, and the same object
    // then reads the bytes back. Init takes no execution order, so the serialized form is the way
    // in.
    std::vector<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    StreamedBinaryWrite write;
    write.GetCachedWriter().InitWrite(writer);
    script->VirtualRedirectTransfer(write);
    write.GetCachedWriter().EndWrite();
    // The order precedes the properties hash and the class name (length, then its characters).
    size_t length = std::strlen(className);
    // Starting at 8 keeps the write at (at - 8) inside the buffer, and the upper bound keeps both
    // the length and the characters readable. For "OrderA" the loop looks for a stored 6 followed
    // by those six characters, then overwrites the four bytes that begin eight before the 6.
    // Without a match the bytes stay unchanged, which the callers notice by asserting
    // GetExecutionOrder.
    for (size_t at = 8; at + 4 + length <= bytes.size(); ++at)
    {
        uint32_t stored = 0;
        std::memcpy(&stored, &bytes[at], 4);
        if (stored == length && std::memcmp(&bytes[at + 4], className, length) == 0)
        {
            std::memcpy(&bytes[at - 8], &order, 4);
            break;
        }
    }
    MemoryCacheReader reader(bytes);
    StreamedBinaryRead read;
    read.GetCachedReader().InitRead(reader, 0, bytes.size());
    script->VirtualRedirectTransfer(read);
    read.GetCachedReader().EndRead();
    // Awake comes after the second transfer, so it already sees the patched order.
    script->AwakeFromLoad(kDefaultAwakeFromLoad);
    return script;
}

// Builds the journal text expected when the given behaviours hear the message in exactly this
// order. Instance IDs 12 and 7 give "Hear:12,Hear:7", and an empty list gives an empty text.
std::string Heard(std::initializer_list<MonoBehaviour*> behaviours)
{
    std::string text;
    for (MonoBehaviour* behaviour : behaviours)
        text += (text.empty() ? "Hear:" : ",Hear:") + std::to_string(behaviour->GetInstanceID());
    return text;
}

// Each case sends "Hear" from one object and checks two results: whether the call reports a
// receiver, and which behaviours heard it in which order.
TEST_F(ScriptMessages, UpwardsAndBroadcastFollowTheHierarchy)
{
    // root > (child > grandchild), (sibling), (asleep: inactive)
    Norvo::GameObject* root = MakeGameObject("root");
    Norvo::GameObject* child = MakeGameObject("child", root);
    Norvo::GameObject* grandchild = MakeGameObject("grandchild", child);
    Norvo::GameObject* sibling = MakeGameObject("sibling", root);
    Norvo::GameObject* asleep = MakeGameObject("asleep", root);
    MonoBehaviour* r = AddScriptTo(*root, "Listener");
    // Added with false as the last argument, unlike the others, yet the cases expect it to hear
    // the message in both directions.
    MonoBehaviour* c = AddScriptTo(*child, "Listener", false);
    MonoBehaviour* g = AddScriptTo(*grandchild, "Listener");
    MonoBehaviour* s = AddScriptTo(*sibling, "Listener");
    AddScriptTo(*asleep, "Listener");
    // Deactivated only after its script has been added, and before Drain, so entries caused by
    // either step are not counted in the first case.
    asleep->SetActive(false);
    // This object gets no script. A broadcast from it therefore finds nobody and returns false,
    // while an upwards message from it still reaches the listener on root.
    Norvo::GameObject* silent = MakeGameObject("silent", root);
    Drain();

    struct Case
    {
        const char* label;
        bool upwards;
        Norvo::GameObject* from;
        bool received;
        std::string heard;
    };
    // The order inside Heard matters. Broadcasting from root finishes the child branch before the
    // sibling, hence r, c, g, s. The listener on the inactive object appears in no list, not even
    // when the message starts there.
    const Case cases[] = {
        {"upwards from a leaf", true, grandchild, true, Heard({g, c, r})},
        {"upwards from a receiver-less object", true, silent, true, Heard({r})},
        {"broadcast, depth first, inactive skipped", false, root, true, Heard({r, c, g, s})},
        {"broadcast from a leaf", false, grandchild, true, Heard({g})},
        {"broadcast without receivers", false, silent, false, ""},
        {"upwards from an inactive object still reaches its parents", true, asleep, true, Heard({r})},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.label);
        bool received = k.upwards ? Scripting::SendScriptingMessageUpwards(*k.from, "Hear", nullptr)
                                  : Scripting::BroadcastScriptingMessage(*k.from, "Hear", nullptr);
        EXPECT_EQ(received, k.received);
        EXPECT_EQ(Drain(), k.heard);
    }
}

// Sends one message per payload kind and checks the text the managed handler makes of it, then
// covers a mismatched argument and a disabled receiver.
TEST_F(ScriptMessages, ComponentMessagesConvertTheirDataAndRespectOptions)
{
    MonoBehaviour* receiver = AddScript("MessageReceiver");
    Drain();
    ScriptingObject* hit = Scripting::NewObject(ScriptClass("HitInfo"));
    ScriptingObject* other = Scripting::NewObject(ScriptClass("OtherInfo"));
    // The handles keep both managed objects from being collected while native payloads refer to
    // them. They are freed at the end of the test.
    uint32_t keep[2] = {Scripting::NewGCHandle(hit), Scripting::NewGCHandle(other)};
    // Fills the payload by hand, with the managed object stored directly. A null object is legal
    // and has its own case, where the handler still runs and records "Hit:null".
    auto withScriptData = [](ScriptingObject* object)
    {
        MessagePayload payload;
        payload.type = kMessageParamControllerColliderHit;
        payload.scriptData = object;
        return payload;
    };
    struct Case
    {
        const MessageDescriptor* message;
        MessagePayload payload;
        std::string heard;
    };
    const Case cases[] = {
        {&Messages::kLevelWasLoaded, MessagePayload::FromInt(3), "Level:3"},
        {&Messages::kApplicationPause, MessagePayload::FromBool(true), "Pause:True"},
        {&Messages::kOnJointBreak, MessagePayload::FromFloat(2.5f), "Break:2.5"},
        {&Messages::kControllerColliderHit, withScriptData(hit), "Hit:object"},
        {&Messages::kControllerColliderHit, withScriptData(nullptr), "Hit:null"},
        {&Messages::kOnParticleCollision, MessagePayload::FromObject(host, 1),
         "Particle:" + std::to_string(host->GetInstanceID())},
        {&Messages::kAnimatorIK, MessagePayload::FromInt(2), "IK:2"},
        {&Messages::kApplicationFocus, MessagePayload::FromBool(false), "Focus:False"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message->name);
        // The table is const, so a copy is sent.
        MessagePayload payload = c.payload;
        host->SendMessage(*c.message, payload);
        EXPECT_EQ(Drain(), c.heard);
    }
    // The focus handler returned an enumerator, and its coroutine waits for the next update.
    // Advancing the frame counter and running the delayed calls by hand resumes it, which adds the
    // second focus entry.
    ++s_Frame;
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
    EXPECT_EQ(Drain(), "Focus resumed") << "an enumerator result runs as a coroutine";

    // An object of the wrong class is reported and not delivered.
    LogCapture capture;
    MessagePayload wrong = withScriptData(other);
    host->SendMessage(Messages::kControllerColliderHit, wrong);
    EXPECT_EQ(Drain(), "");
    EXPECT_TRUE(capture.Contains(
        "OnControllerColliderHit couldn't be called because the expected parameter HitInfo doesn't match OtherInfo."));

    // Disabled: messages marked not-to-disabled stay away, the others arrive.
    receiver->SetEnabled(false);
    // Both messages are sent before the journal is read, so the single entry "Level:4" shows at
    // once that the IK message was held back and the level message was delivered.
    MessagePayload ik = MessagePayload::FromInt(1);
    host->SendMessage(Messages::kAnimatorIK, ik);
    MessagePayload level = MessagePayload::FromInt(4);
    host->SendMessage(Messages::kLevelWasLoaded, level);
    EXPECT_EQ(Drain(), "Level:4");
    // The receiver is still disabled here, and the game object nevertheless reports that it
    // handles the level message.
    EXPECT_TRUE(host->WillHandleMessage(Messages::kLevelWasLoaded));
    EXPECT_FALSE(host->WillHandleMessage(Messages::kApplicationQuit));
    Scripting::FreeGCHandle(keep[0]);
    Scripting::FreeGCHandle(keep[1]);
}

// A script's mask has one bit for each message method its class implements, and the owning game
// object offers the combined bits.
TEST_F(ScriptMessages, MessageMaskComesFromTheScriptsMethods)
{
    struct Case
    {
        const char* className;
        uint32_t mask;
    };
    // The expected masks add up to 193 for MessageReceiver and 274 for MaskedScript.
    // LifecycleScript expects 0 because methods such as OnEnable and OnDisable contribute no bit.
    const Case cases[] = {
        {"MessageReceiver", 1u | 64u | 128u}, // OnCollisionStay, OnAnimatorMove, OnAnimatorIK
        {"MaskedScript", 2u | 16u | 256u},    // OnCollisionEnter, OnWillRenderObject, OnCollisionExit2D
        {"LifecycleScript", 0u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        // Each script gets an owner of its own, so the combined mask of the game object must equal
        // that one script's mask.
        Norvo::GameObject* owner = MakeGameObject(c.className);
        MonoBehaviour* script = AddScriptTo(*owner, c.className);
        EXPECT_EQ(script->GetMessageMask(), c.mask);
        EXPECT_EQ(owner->GetSupportedMessages(), c.mask) << "the game object combines it on awake";
    }
    // A behaviour that was never given a class has no methods to look at and must answer 0.
    auto* unbound =
        static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_EQ(unbound->GetMessageMask(), 0u);
}

// Two scripts with orders 10 and -5 join the same object in the opposite of their expected running
// order, so join order alone would make the test fail.
TEST_F(ScriptMessages, UpdatePassesFollowTheScriptExecutionOrder)
{
    MonoScript* late = ScriptWithOrder("OrderA", 10);
    MonoScript* early = ScriptWithOrder("OrderB", -5);
    ASSERT_EQ(late->GetExecutionOrder(), 10);
    ASSERT_EQ(early->GetExecutionOrder(), -5);
    for (MonoScript* script : {late, early})
    {
        // The behaviours are assembled by hand because each must use the script asset prepared
        // above. The script is set before the behaviour joins the host, so class and order are
        // known by then.
        auto* behaviour = static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        behaviour->SetScript(PPtr<MonoScript>(script));
        host->AddComponentInternal(behaviour);
        EXPECT_EQ(behaviour->GetScriptExecutionOrder(), script->GetExecutionOrder());
    }
    // One frame runs every Update before the first LateUpdate, and each pass is sorted separately:
    // B with -5, then A with 10.
    Frame();
    EXPECT_EQ(Drain(), "B.Update,A.Update,B.LateUpdate,A.LateUpdate") << "the lower order first, whatever joined first";
}

// Methods with unsuitable parameters are logged and left out of the class's method table, while
// the suitable methods of the same class stay usable.
TEST_F(ScriptMessages, MethodTableRefusesMethodsWithWrongParameters)
{
    LogCapture capture;
    MonoBehaviour* bad = AddScript("BadParameters");
    const char* expected[] = {
        "Script error: OnLevelWasLoaded\nThe message must have 0 or 1 parameters.\nThe message will be ignored.",
        "Script error: OnApplicationQuit\nThe message may not have any parameters.\nThe message will be ignored.",
        "Script error: OnCollisionEnter\nThis message parameter has to be of type: Collision\nThe message will be "
        "ignored.",
        "Script error: OnJointBreak\nThis message parameter has to be of type: \nThe message will be ignored.",
        "Script error (BadParameters): OnRenderImage.\nThe function must have exactly 2 parameters.\nThe function "
        "will be ignored.",
        "Script error(BadParameters): OnNetworkInstantiate.\nThe function parameters have to be of type: "
        "NetworkMessageInfo.\nThe function will be ignored.",
    };
    for (const char* text : expected)
        EXPECT_TRUE(capture.Contains(text)) << text << "\n--- got:\n" << capture.All();
    // The shared prefix matches all the spellings above, so a count of six proves that nothing
    // else was refused. This has to run before ObjectParameters is added, since that class logs
    // another such error.
    EXPECT_EQ(capture.CountContaining("Script error"), 6u) << capture.All();
    MessagePayload none;
    // The refused OnLevelWasLoaded is not kept as a handler, so the behaviour says it cannot take
    // the message.
    EXPECT_FALSE(MonoBehaviour::CanHandleNotifyMessage(bad, Messages::kLevelWasLoaded.messageID, none));

    MonoBehaviour* accepted = AddScript("ObjectParameters");
    EXPECT_TRUE(capture.Contains("Script error (ObjectParameters): OnSerializeNetworkView.\nThe function must have "
                                 "exactly 2 parameters."));
    struct Slot
    {
        MonoBehaviour* script;
        int slot;
        bool filled;
    };
    // For BadParameters the empty slots are the two functions reported in the log, and the other
    // two are filled. ObjectParameters has only its OnSerializeNetworkView slot empty, matching
    // its own error.
    const Slot slots[] = {
        {bad, kRenderImageFilter, false},     {bad, kSerializeNetView, true},        {bad, kNetworkInstantiate, false},
        {bad, kAudioFilterRead, true},        {accepted, kRenderImageFilter, true}, // System.Object is accepted
        {accepted, kSerializeNetView, false}, {accepted, kNetworkInstantiate, true}, {accepted, kAudioFilterRead, true},
    };
    for (const Slot& s : slots)
    {
        SCOPED_TRACE(std::to_string(s.slot) + " of " + s.script->GetScriptClassName());
        // The table is looked up by class and indexed by slot number. A refused or absent method
        // shows as a null entry, hence the negation.
        const MonoScriptCache* cache = BuildScriptCache(s.script->GetClass(), 0);
        EXPECT_EQ(!cache->methods[static_cast<size_t>(s.slot)].IsNull(), s.filled);
    }
}
} // namespace
