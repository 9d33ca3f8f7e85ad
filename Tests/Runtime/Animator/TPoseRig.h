#pragma once
// A procedural T-pose rig of named game objects under "Root": the 15 required human bones plus chest,
// neck and shoulders, and optionally the left index finger; each transform is "b_" + its human bone name.
// `description` maps every bone and lists every transform in its skeleton with its T-pose local values.
#include <string>
#include <vector>

#include "Runtime/Animator/HumanDescription.h"

class Transform;
namespace Norvo
{
class GameObject;
}

struct TPoseRig
{
    explicit TPoseRig(bool withFinger = false);

    Transform* Find(const std::string& name) const;
    // Drops the bone record of one human bone and, when asked, its transform from the skeleton list.
    void ForgetBone(const std::string& humanName, bool alsoSkeleton = false);
    void ForgetSkeletonEntry(const std::string& transformName);
    HumanBone* Record(const std::string& humanName);
    // A child transform that no bone record names.
    Transform* AddTransform(const std::string& name, const std::string& parent, bool listInSkeleton);

    Norvo::GameObject* root;
    std::vector<Transform*> transforms;
    HumanDescription description;
};
