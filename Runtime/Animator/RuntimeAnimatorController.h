#pragma once
// The abstract controller an Animator plays: the queries animators and override controllers read a
// controller through, and the two user lists that carry change notices. Users (animators, override
// controllers) link themselves into GetUsers(); the dependency list links the controller to the clips it
// plays, so a changed clip reaches it as "OnDidModifyMotion". Destruction tells every user first, the
// last bound first. Main thread only.
#include <string>
#include <vector>

#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Player/Utility/UserList.h"

class AnimationClip;
struct AnimationSetBindings;
namespace kinemo
{
struct ControllerConstant;
} // namespace kinemo

// The controller's clips bound to the values they animate; each animator resolves them on its hierarchy.
typedef AnimationSetBindings ControllerClipBindings;
typedef std::vector<PPtr<AnimationClip>> AnimationClipVector;

class RuntimeAnimatorController : public NamedObject
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(RuntimeAnimatorController, ClassID::kRuntimeAnimatorController, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit RuntimeAnimatorController(MemLabel label);
    ~RuntimeAnimatorController() override;

    // Null before a blob was read (or after an unsound one).
    virtual const kinemo::ControllerConstant* GetControllerConstant() = 0;
    // Null until built.
    virtual const ControllerClipBindings* GetClipBindings() = 0;
    virtual AnimationClipVector GetAnimationClips() const = 0;
    // Empty for an id that was never recorded.
    virtual std::string StringFromID(uint32_t id) const = 0;
    // Relinks the dependency list to the live clips of GetDependencyClips; missing clips are skipped.
    virtual void RegisterClipDependencies();
    virtual AnimationClipVector GetDependencyClips() const = 0;

    UserList& GetUsers() { return m_UserList; }
    UserList& GetDependencies() { return m_DependencyList; }

  protected:
    // Sends "OnDidModifyAnimatorController" to the users; subclasses call it on a change.
    void NotifyUsers();

  private:
    UserList m_UserList;
    UserList m_DependencyList;
};
