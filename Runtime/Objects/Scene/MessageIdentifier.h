#pragma once
// Named engine messages. Each message is one static MessageDescriptor; the constructor enters it into a
// process-wide registry and CreateMessageHandler numbers every registered message in name order.
#include <cstdint>
#include <vector>

struct ScriptingObject;

enum MessageOptions : int
{
    kMessageNoOptions = 0,
    kSendToScripts = 1,
    // Takes no part in dispatch and keeps id -1.
    kDontNumberMessage = 2,
    kDontSendToDisabled = 4,
};

// Parameter class ids of arguments that are not engine objects.
enum : int
{
    kMessageParamInt = 100000,
    kMessageParamBool = 100001,
    kMessageParamFloat = 100002,
    kMessageParamControllerColliderHit = 100003,
    kMessageParamCollision = 100004,
    kMessageParamVelocityChange = 100005,
    kMessageParamAnimatorMove = 100006,
    kMessageParamCollision2D = 100007,
};

struct MessageDescriptor
{
    const char* name = nullptr;
    const char* scriptParameterName = nullptr;
    int messageID = -1;
    int parameterClassID = 0;
    int options = 0;

    MessageDescriptor() = default;
    // Registers the descriptor; it must outlive its registration (static descriptors do).
    MessageDescriptor(const char* name, int options, int parameterClassID, const char* scriptParameterName = nullptr);
    // A registered descriptor leaves the registry, so a short-lived one never dangles there.
    ~MessageDescriptor();
    MessageDescriptor(const MessageDescriptor& other);
    MessageDescriptor& operator=(const MessageDescriptor& other);

  private:
    bool m_Registered = false;
};

// The argument of a delivery. `data` is pointer-sized: it carries the integer, the boolean (0 or 1), the
// float's bit pattern, or the address of the engine object or record.
struct MessagePayload
{
    int type = 0;
    uintptr_t data = 0;
    ScriptingObject* scriptData = nullptr;

    static MessagePayload Empty() { return MessagePayload(); }
    static MessagePayload FromInt(int value);
    static MessagePayload FromBool(bool value);
    static MessagePayload FromFloat(float value);
    static MessagePayload FromObject(void* object, int classID);

    int GetInt() const { return static_cast<int>(static_cast<uint32_t>(data)); }
    bool GetBool() const { return data != 0; }
    float GetFloat() const;
    template <class T> T* GetObject() const { return reinterpret_cast<T*>(data); }
};

// Every registered descriptor, in construction order.
std::vector<MessageDescriptor*> GetRegisteredMessages();
// Frees the registry's list at shutdown; the descriptors themselves are static.
void CleanupMessageDescriptors();

// The built-in messages.
namespace Messages
{
extern MessageDescriptor kOnTriggerEnter, kOnTriggerExit, kOnTriggerStay;
extern MessageDescriptor kOnCollisionEnter, kOnCollisionExit, kOnCollisionStay;
extern MessageDescriptor kOnCollisionEnter2D, kOnCollisionExit2D, kOnCollisionStay2D;
extern MessageDescriptor kOnTriggerEnter2D, kOnTriggerExit2D, kOnTriggerStay2D;
extern MessageDescriptor kOnJointBreak;
extern MessageDescriptor kTransformChanged;
extern MessageDescriptor kBeforeTransformParentChanged, kTransformParentChanged, kTransformChildrenChanged;
extern MessageDescriptor kOnParticleCollision;
extern MessageDescriptor kDidModifyMeshValidity, kDidModifyMeshDelete, kDidModifyMeshBounds, kDidModifyMesh;
extern MessageDescriptor kLayerChanged;
extern MessageDescriptor kDestroyedComponent;
extern MessageDescriptor kDidAddComponent;
extern MessageDescriptor kBecameVisible, kBecameInvisible;
extern MessageDescriptor kOnWillRenderObject, kPreCull, kPostRender, kPreRender;
extern MessageDescriptor kControllerColliderHit;
extern MessageDescriptor kAnimatorMove, kAnimatorMoveBuiltin, kAnimatorIK;
extern MessageDescriptor kForceRecreateCollider;
extern MessageDescriptor kRecreateRigidBodyDependencies2D;
extern MessageDescriptor kServerInitialized, kPlayerConnected, kPlayerDisconnected;
extern MessageDescriptor kConnectedToServer;
extern MessageDescriptor kDisconnectedFromServer, kDisconnectedFromMasterServer;
extern MessageDescriptor kFailedToConnect, kFailedToConnectToMasterServer;
extern MessageDescriptor kMasterServerEvent;
extern MessageDescriptor kLevelWasLoaded;
extern MessageDescriptor kApplicationPause, kApplicationFocus, kApplicationQuit;
extern MessageDescriptor kTerrainChanged;
extern MessageDescriptor kSetLightmapIndex, kShiftLightmapIndex;
extern MessageDescriptor kDidModifyAnimatorController, kDidModifyMotion;
extern MessageDescriptor kDidVelocityChange;
extern MessageDescriptor kDidModifyAvatar;
extern MessageDescriptor kRectTransformRemoved, kRectTransformDimensionsChange, kCanvasGroupChanged;
extern MessageDescriptor kCanvasHierarchyChanged;
} // namespace Messages
