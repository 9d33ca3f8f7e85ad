#pragma once
// Builds an avatar's rig at run time from a game object hierarchy and a HumanDescription: the avatar
// skeleton over the listed transforms (ids are path hashes, recorded in the avatar's path table), its
// reference and default poses, and either a Human with hands (type 3) or a generic root-motion set-up
// (type 2). Works in a chained allocator of its own and copies the result into the avatar; on failure the
// error text says why and the avatar is left as it was. Main thread.
//
//     std::string error;
//     if (!AvatarBuilder::BuildAvatar(error, *avatar, *root, description, AvatarBuilder::kHumanoid,
//                                     AvatarBuilder::kFilterBySkeletonNames))
//         NORVO_ERROR(error);
#include <string>
#include <vector>

#include "Runtime/Animator/HumanDescription.h"

class Avatar;
class Transform;
namespace Norvo
{
class GameObject;
}
namespace kinemo
{
struct Human;
}

namespace AvatarBuilder
{
enum AvatarType
{
    kGeneric = 2,
    kHumanoid = 3
};

enum BuildOptions
{
    kUseCurrentTransforms = 1,    // reference pose from the scene's local transforms
    kFilterBySkeletonNames = 256, // list only transforms named in the description's skeleton
};

struct NamedTransform
{
    std::string name;
    std::string path; // below the topmost ancestor, "/"-joined; empty for that ancestor
    Transform* transform;
};
typedef std::vector<NamedTransform> NamedTransforms;

// False with "AvatarBuilder '<game object>': <reason>" in `error`.
bool BuildAvatar(std::string& error, Avatar& avatar, Norvo::GameObject& root, const HumanDescription& description,
                 int type, int options);
bool BuildTransformList(std::string& error, Norvo::GameObject& root, NamedTransforms& list,
                        const HumanDescription& description, int type, bool filterByName);
bool ValidateHumanDescription(const HumanDescription& description, std::string& error);
bool ValidateHumanHierarchy(const HumanDescription& description, const NamedTransforms& list, std::string& error);
// Depth first, in child order; with a filter only transforms whose names it holds are listed, but their
// children are still visited.
void CollectTransforms(Transform& root, NamedTransforms& list, const std::vector<std::string>* filter);
// A modified limit of a bone mapped to human skeleton node `node` (-1 for none) whose node has axes
// replaces the axes' limit (degrees to radians).
void ApplyHumanLimit(kinemo::Human& human, int node, const HumanBone& bone);
} // namespace AvatarBuilder
