#include "Runtime/Objects/Scene/MessageIdentifier.h"

#include <cstring>
#include <list>

namespace
{
// Constant-initialised, so registrations from any static initialiser find it; allocated on first use.
std::list<MessageDescriptor*>* s_MessageRegistry = nullptr;
} // namespace

MessageDescriptor::MessageDescriptor(const char* n, int o, int parameter, const char* scriptParameter)
    : name(n), scriptParameterName(scriptParameter), messageID(-1), parameterClassID(parameter), options(o)
{
    if (!s_MessageRegistry)
        s_MessageRegistry = new std::list<MessageDescriptor*>();
    s_MessageRegistry->push_back(this);
    m_Registered = true;
}

MessageDescriptor::~MessageDescriptor()
{
    if (m_Registered && s_MessageRegistry)
        s_MessageRegistry->remove(this);
}

MessageDescriptor::MessageDescriptor(const MessageDescriptor& other)
    : name(other.name), scriptParameterName(other.scriptParameterName), messageID(other.messageID),
      parameterClassID(other.parameterClassID), options(other.options)
{
}

MessageDescriptor& MessageDescriptor::operator=(const MessageDescriptor& other)
{
    name = other.name;
    scriptParameterName = other.scriptParameterName;
    messageID = other.messageID;
    parameterClassID = other.parameterClassID;
    options = other.options;
    return *this;
}

std::vector<MessageDescriptor*> GetRegisteredMessages()
{
    if (!s_MessageRegistry)
        return {};
    return std::vector<MessageDescriptor*>(s_MessageRegistry->begin(), s_MessageRegistry->end());
}

void CleanupMessageDescriptors()
{
    delete s_MessageRegistry;
    s_MessageRegistry = nullptr;
}

MessagePayload MessagePayload::FromInt(int value)
{
    MessagePayload payload;
    payload.type = kMessageParamInt;
    payload.data = static_cast<uint32_t>(value);
    return payload;
}

MessagePayload MessagePayload::FromBool(bool value)
{
    MessagePayload payload;
    payload.type = kMessageParamBool;
    payload.data = value ? 1u : 0u;
    return payload;
}

MessagePayload MessagePayload::FromFloat(float value)
{
    MessagePayload payload;
    payload.type = kMessageParamFloat;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    payload.data = bits;
    return payload;
}

MessagePayload MessagePayload::FromObject(void* object, int classID)
{
    MessagePayload payload;
    payload.type = classID;
    payload.data = reinterpret_cast<uintptr_t>(object);
    return payload;
}

float MessagePayload::GetFloat() const
{
    uint32_t bits = static_cast<uint32_t>(data);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The built-in table, constructed in this order by this file's static initialiser.
namespace Messages
{
enum : int
{
    kScripts = kSendToScripts,
    kNotToDisabled = kDontSendToDisabled,
};

MessageDescriptor kOnTriggerEnter("OnTriggerEnter", kScripts, 56);
MessageDescriptor kOnTriggerExit("OnTriggerExit", kScripts, 56);
MessageDescriptor kOnTriggerStay("OnTriggerStay", kScripts, 56);
MessageDescriptor kOnCollisionEnter("OnCollisionEnter", kScripts, kMessageParamCollision);
MessageDescriptor kOnCollisionExit("OnCollisionExit", kScripts, kMessageParamCollision);
MessageDescriptor kOnCollisionStay("OnCollisionStay", kScripts, kMessageParamCollision);
MessageDescriptor kOnCollisionEnter2D("OnCollisionEnter2D", kScripts, kMessageParamCollision2D);
MessageDescriptor kOnCollisionExit2D("OnCollisionExit2D", kScripts, kMessageParamCollision2D);
MessageDescriptor kOnCollisionStay2D("OnCollisionStay2D", kScripts, kMessageParamCollision2D);
MessageDescriptor kOnTriggerEnter2D("OnTriggerEnter2D", kScripts, 53);
MessageDescriptor kOnTriggerExit2D("OnTriggerExit2D", kScripts, 53);
MessageDescriptor kOnTriggerStay2D("OnTriggerStay2D", kScripts, 53);
MessageDescriptor kOnJointBreak("OnJointBreak", kScripts, kMessageParamFloat);
MessageDescriptor kTransformChanged("OnTransformChanged", kMessageNoOptions, kMessageParamInt);
MessageDescriptor kBeforeTransformParentChanged("OnBeforeTransformParentChanged", kScripts, 0);
MessageDescriptor kTransformParentChanged("OnTransformParentChanged", kScripts, 0);
MessageDescriptor kTransformChildrenChanged("OnTransformChildrenChanged", kScripts, 0);
MessageDescriptor kOnParticleCollision("OnParticleCollision", kScripts, 1);
MessageDescriptor kDidModifyMeshValidity("OnDidModifyMeshValidity", kMessageNoOptions, 0);
MessageDescriptor kDidModifyMeshDelete("OnDidModifyMeshDelete", kMessageNoOptions, 43);
MessageDescriptor kDidModifyMeshBounds("OnDidModifyMeshBounds", kMessageNoOptions, 0);
MessageDescriptor kDidModifyMesh("OnDidModifyMesh", kMessageNoOptions, 0);
MessageDescriptor kLayerChanged("OnLayersChanged", kMessageNoOptions, 0);
MessageDescriptor kDestroyedComponent("OnDestroyedComponent", kDontNumberMessage, 0);
MessageDescriptor kDidAddComponent("OnDidAddComponent", kMessageNoOptions, 2);
MessageDescriptor kBecameVisible("OnBecameVisible", kScripts, 0);
MessageDescriptor kBecameInvisible("OnBecameInvisible", kScripts, 0);
MessageDescriptor kOnWillRenderObject("OnWillRenderObject", kScripts | kNotToDisabled, 0);
MessageDescriptor kPreCull("OnPreCull", kScripts | kNotToDisabled, 0);
MessageDescriptor kPostRender("OnPostRender", kScripts | kNotToDisabled, 0);
MessageDescriptor kPreRender("OnPreRender", kScripts | kNotToDisabled, 0);
MessageDescriptor kControllerColliderHit("OnControllerColliderHit", kScripts, kMessageParamControllerColliderHit);
MessageDescriptor kAnimatorMove("OnAnimatorMove", kScripts | kNotToDisabled, 0);
MessageDescriptor kAnimatorMoveBuiltin("OnAnimatorMoveBuiltin", kMessageNoOptions, kMessageParamAnimatorMove);
MessageDescriptor kAnimatorIK("OnAnimatorIK", kScripts | kNotToDisabled, kMessageParamInt);
MessageDescriptor kForceRecreateCollider("ForceRecreateCollider", kMessageNoOptions, 0);
MessageDescriptor kRecreateRigidBodyDependencies2D("RecreateRigidBodyDependencies2D", kMessageNoOptions, 50);
MessageDescriptor kServerInitialized("OnServerInitialized", kScripts, kMessageParamInt, "NetworkPlayer");
MessageDescriptor kPlayerConnected("OnPlayerConnected", kScripts, kMessageParamInt, "NetworkPlayer");
MessageDescriptor kPlayerDisconnected("OnPlayerDisconnected", kScripts, kMessageParamInt, "NetworkPlayer");
MessageDescriptor kConnectedToServer("OnConnectedToServer", kScripts, 0);
MessageDescriptor kDisconnectedFromServer("OnDisconnectedFromServer", kScripts, kMessageParamInt,
                                          "NetworkDisconnection");
MessageDescriptor kDisconnectedFromMasterServer("OnDisconnectedFromMasterServer", kScripts, kMessageParamInt,
                                                "NetworkDisconnection");
MessageDescriptor kFailedToConnect("OnFailedToConnect", kScripts, kMessageParamInt, "NetworkConnectionError");
MessageDescriptor kFailedToConnectToMasterServer("OnFailedToConnectToMasterServer", kScripts, kMessageParamInt,
                                                 "NetworkConnectionError");
MessageDescriptor kMasterServerEvent("OnMasterServerEvent", kScripts, kMessageParamInt, "MasterServerEvent");
MessageDescriptor kLevelWasLoaded("OnLevelWasLoaded", kScripts, kMessageParamInt);
MessageDescriptor kApplicationPause("OnApplicationPause", kScripts, kMessageParamBool);
MessageDescriptor kApplicationFocus("OnApplicationFocus", kScripts, kMessageParamBool);
MessageDescriptor kApplicationQuit("OnApplicationQuit", kScripts, 0);
MessageDescriptor kTerrainChanged("OnTerrainChanged", kScripts, kMessageParamInt, "TerrainChangedFlags");
MessageDescriptor kSetLightmapIndex("SetLightmapIndex", kScripts, kMessageParamInt);
MessageDescriptor kShiftLightmapIndex("ShiftLightmapIndex", kScripts, kMessageParamInt);
MessageDescriptor kDidModifyAnimatorController("OnDidModifyAnimatorController", kMessageNoOptions, 0);
MessageDescriptor kDidModifyMotion("OnDidModifyMotion", kMessageNoOptions, 0);
MessageDescriptor kDidVelocityChange("OnDidVelocityChange", kNotToDisabled, kMessageParamVelocityChange);
MessageDescriptor kDidModifyAvatar("OnDidModifyAvatar", kMessageNoOptions, 0);
MessageDescriptor kRectTransformRemoved("OnRectTransformRemoved", kScripts, 0);
MessageDescriptor kRectTransformDimensionsChange("OnRectTransformDimensionsChange", kScripts, 0);
MessageDescriptor kCanvasGroupChanged("OnCanvasGroupChanged", kScripts, 0);
MessageDescriptor kCanvasHierarchyChanged("OnCanvasHierarchyChanged", kMessageNoOptions, 0);
} // namespace Messages
