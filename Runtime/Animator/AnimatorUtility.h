#pragma once
// Taking a character's bone transforms apart and putting them back. Optimisation moves the skinned
// meshes onto the avatar pose (the Animator then skins them through KinemoAnimation), flattens the
// hierarchy below the avatar root and destroys every bone that carries nothing else and was not asked
// to stay exposed; deoptimisation rebuilds the bones from the avatar's default pose and path table,
// reusing survivors by name. Missing parts make them do nothing; they report nothing. Main thread.
#include <string>
#include <vector>

namespace Norvo
{
class GameObject;
}

namespace AnimatorUtility
{
// exposed: "/"-separated paths below the game object's transform that stay; an unknown path is ignored.
void OptimizeTransformHierarchy(Norvo::GameObject& gameObject, const std::vector<std::string>& exposed);
void DeoptimizeTransformHierarchy(Norvo::GameObject& gameObject);
// Destroys every transform's game object below (and including) gameObject's that has no other component,
// is not exposed and has no kept descendant.
void RemoveUnnecessaryTransforms(Norvo::GameObject& gameObject, const std::vector<std::string>& exposed);
} // namespace AnimatorUtility
