#pragma once
// Turns the curves of legacy clips into write targets: finds the game object by path below the animated
// root, the component by class id (or script), and the property's storage and write kind. One process-wide
// binder, made and freed by the legacy animation module's start-up and clean-up; it keeps the type trees
// of engine classes by class id (never those of scripts, whose layout differs per script). Main thread only.
//
//     CurveIDMap ids(1024);
//     AddClipCurveIds(ids, clip);
//     BindCurves(ids, root, targets, animatedTransforms, transformMask);
#include <vector>

#include "Runtime/Animation/Binder/CurveID.h"
#include "Runtime/Animation/Binder/CurveTarget.h"

class AnimationClip;
class Object;
class Transform;
struct FloatCurve;

// The id of each curve of the clip, in the order the sampler looks them up.
CurveID RotationCurveID(const char* path);
CurveID PositionCurveID(const char* path);
CurveID ScaleCurveID(const char* path);
CurveID FloatCurveID(const FloatCurve& curve);

// Inserts the ids of every curve of the clip: rotation, position, scale, then float curves.
void AddClipCurveIds(CurveIDMap& map, const AnimationClip& clip);

// Binds every id of the map into `targets` (sized to the map, by index). The transforms with a bound
// transform curve go to `animatedTransforms` in hierarchy order (none below another), and their change
// bits (1 position, 2 rotation, 8 scale) to `transformMask`.
void BindCurves(const CurveIDMap& map, Transform& root, std::vector<CurveTarget>& targets,
                std::vector<Transform*>& animatedTransforms, int& transformMask);
// One id; true when it bound.
bool BindCurve(const CurveID& id, Transform& root, CurveTarget& target);
// The attribute rules for an object of the class; true when the kind is not unbound.
bool ResolveAttribute(int classID, Object& object, const char* attribute, CurveTarget& target);

// Writes a sampled value by the target's kind; true when something was written.
bool SetCurveTargetValue(const CurveTarget& target, float value);
// Fields written straight into an object: tell the object (after-load hook, mode 16).
void NotifyCurveTarget(const CurveTarget& target);

void CreateLegacyCurveBinder();
void DestroyLegacyCurveBinder();
