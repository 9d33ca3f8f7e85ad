#pragma once
// Services over game objects: creation with a list of components, lookup by tag and of the main camera,
// component searches up and down the transform hierarchy and the broadcast to every active game object.
// Main thread only.
#include <vector>

class Object;
struct MessageDescriptor;
struct MessagePayload;
namespace Norvo
{
class Component;
class GameObject;

// A new active game object named `name` with the components of the null-terminated name list, added
// through AddComponentsByNames (each refusal is logged and creation goes on).
GameObject* CreateGameObject(const char* name, const char* firstComponent, ...);
// The same with the hide flags set first; activated only when `activate`.
GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, int hideFlags, const char* firstComponent,
                                          ...);
// Defaults, Reset, then AwakeFromLoad with mode 0: a component set up again after its inputs changed.
void ResetAndAwakeFromLoad(Object& object);

// In ascending instance-id order, to every game object active when the call began that is still alive
// and active at its turn; game objects created by receivers are not reached.
void SendMessageToEveryActiveGameObject(const MessageDescriptor& message, MessagePayload& payload);

// The built-in tag of the main camera.
const int kMainCameraTag = 5;
// Over the active tagged game objects, in their list order.
GameObject* FindGameObjectWithTag(int tag);
void FindGameObjectsWithTag(int tag, std::vector<GameObject*>& out);
// The first enabled camera (exact class) on a game object tagged kMainCameraTag; null when none.
Component* FindMainCamera();

// The first component of exactly `classID` on the game object or up its parents.
Component* GetComponentInParents(GameObject& gameObject, int classID);
// Depth-first pre-order; each game object applies its own activity test (children below an inactive
// game object are still visited) unless includeInactive.
void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, int classID, std::vector<Component*>& out);
// Exact class id, no activity test.
void GetComponentsInChildrenExact(GameObject& gameObject, int classID, std::vector<Component*>& out);

} // namespace Norvo
