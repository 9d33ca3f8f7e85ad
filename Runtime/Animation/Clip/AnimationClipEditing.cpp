// Run-time editing of a legacy clip's curves. Every edit ends with ClipWasModified: a clip edited at run
// time no longer has a runtime clip.
#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Clip/AnimationClipHooks.h"
#include "Runtime/Animation/Clip/AnimationCurveComponents.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
// A text shorter than the prefix compares unequal, so no length check is needed. Anything may
// follow the prefix: "m_LocalPosition" and "m_LocalPosition.x" both match.
bool BeginsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The component a property's last character names ("x" 0, "y" 1, "z" 2, "w" 3 where allowed); -1 for
// any other.
int ComponentOf(const std::string& property, int componentCount)
{
    static const std::string kNames = "xyzw";
    // The empty test is needed because back() requires a character. A failed search gives npos,
    // the largest size_t, which fails the range test below just as a component out of range does:
    // "m_LocalPosition.w" finds 3, and 3 is not below 3, so the answer is -1, while
    // "m_LocalRotation.w" passes with a count of 4.
    size_t component = property.empty() ? std::string::npos : kNames.find(property.back());
    return component < static_cast<size_t>(componentCount) ? static_cast<int>(component) : -1;
}

void ReportInvalidTransformProperty(const std::string& property)
{
    NORVO_ERROR("Can't assign curve because " + property + " is not a valid Transform property.");
}

template <class Curves> typename Curves::iterator FindByPath(Curves& curves, const std::string& path)
{
    // Comparing lengths first rejects most unequal paths without looking at their characters.
    return std::find_if(curves.begin(), curves.end(),
                        [&](const typename Curves::value_type& c)
                        { return c.path.size() == path.size() && c.path == path; });
}

// Shared by the rotation, position and scale branches. Answers whether the clip must be marked modified.
template <class Curves>
bool SetTransformCurve(Curves& curves, const std::string& path, const std::string& property,
                       const AnimationCurve* curve, int componentCount, const char* wholeName, const char* scriptName,
                       const std::string& removalMessage)
{
    // One entry per path holds all components of the curve. Setting therefore changes one
    // component inside that entry, while removal takes the entry as a whole.
    auto found = FindByPath(curves, path);
    if (curve)
    {
        if (found == curves.end())
        {
            curves.emplace_back();
            curves.back().path = path;
            // Growing the vector can move its elements and in any case invalidates the old end
            // iterator, so the position is taken again.
            found = curves.end() - 1;
        }
        int component = ComponentOf(property, componentCount);
        if (component < 0)
            ReportInvalidTransformProperty(property);
        else
            SetComponentFromCurve(*curve, component, found->curve);
        return true;
    }
    // Removal accepts just the bare name: "m_LocalPosition" removes the curve, "m_LocalPosition.x"
    // is refused with the message and the clip stays as it was.
    if (property != wholeName && property != scriptName)
    {
        NORVO_ERROR(removalMessage);
        return false;
    }
    // Nothing was stored for this path, so the caller need not announce a change.
    if (found == curves.end())
        return false;
    curves.erase(found);
    return true;
}
} // namespace

void AnimationClip::SetCurve(const std::string& path, int classID, MonoScriptReference script,
                             const std::string& property, const AnimationCurve* curve)
{
    // Refused before anything is touched, because the edit ends by dropping the runtime data,
    // which a generic or humanoid clip plays from.
    if (m_AnimationType != kLegacyClip)
    {
        NORVO_ERROR("Can't use AnimationClip::SetCurve at Runtime on non Legacy AnimationClips");
        return;
    }
    if (classID == -1)
    {
        NORVO_ERROR("Can't assign curve because the type does not inherit from Component.");
        return;
    }
    const bool transform = classID == ClassID::kTransform;
    const bool anyTransform = transform || classID == ClassID::kRectTransform;
    if (anyTransform && (BeginsWith(property, "m_LocalRotation") || BeginsWith(property, "localRotation")))
    {
        // Rotations have four components, so a last character of "w" is valid here, unlike in the
        // position and scale branches.
        if (SetTransformCurve(m_RotationCurves, path, property, curve, 4, "m_LocalRotation", "localRotation",
                              "Can't remove individual animation rotation curve " + property +
                                  " you must remove the entire animation curve with m_LocalRotation."))
            ClipWasModified(true);
        return;
    }
    // Tests for Transform alone. A RectTransform's "m_LocalPosition.x" falls through and is stored
    // as a float curve under its full property name, while its rotation and scale share the lists
    // of a plain Transform.
    if (transform && (BeginsWith(property, "m_LocalPosition") || BeginsWith(property, "localPosition")))
    {
        if (SetTransformCurve(m_PositionCurves, path, property, curve, 3, "m_LocalPosition", "localPosition",
                              "Can't remove individual position animation curve " + property +
                                  " you must remove the entire animation curve with m_LocalPosition."))
            ClipWasModified(true);
        return;
    }
    if (anyTransform && (BeginsWith(property, "m_LocalScale") || BeginsWith(property, "localScale")))
    {
        if (SetTransformCurve(m_ScaleCurves, path, property, curve, 3, "m_LocalScale", "localScale",
                              "Can't remove individual scale animation curve " + property +
                                  " you must remove the entire animation curve with m_LocalScale."))
            ClipWasModified(true);
        return;
    }

    auto found =
        std::find_if(m_FloatCurves.begin(), m_FloatCurves.end(),
                     [&](const FloatCurve& c) {
                         // All four parts make up the key, so the same property on two different
                         // scripts gives two separate curves.
                         return c.classID == classID && c.path == path && c.attribute == property && c.script == script;
                     });
    if (!curve)
    {
        // Removing a curve that is not there is no edit: users get no message and the cached range
        // stays.
        if (found == m_FloatCurves.end())
            return;
        m_FloatCurves.erase(found);
        ClipWasModified(true);
        return;
    }
    // Replacing in place keeps the curve's position in the list and avoids a second entry with the
    // same key.
    if (found != m_FloatCurves.end())
        found->curve = *curve;
    else
    {
        FloatCurve added;
        added.path = path;
        added.attribute = property;
        added.classID = classID;
        added.script = script;
        added.curve = *curve;
        m_FloatCurves.push_back(std::move(added));
    }
    ClipWasModified(true);
}

// Events are left alone, so a cleared clip can still have a range that comes from them. The change
// is announced even if the lists were already empty.
void AnimationClip::ClearCurves()
{
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    ClipWasModified(true);
}

void AnimationClip::EnsureQuaternionContinuity()
{
    for (QuaternionCurve& rotation : m_RotationCurves)
        rotation.curve.EnsureContinuity();
    // Calls the callback directly rather than going through ClipWasModified, so the runtime data
    // and the cached range are kept and the users get no message.
    CallClipModifiedCallback(this);
}

void AnimationClip::CompressRotationCurves(std::vector<CompressedAnimationCurve>& compressed) const
{
    // Entry i of the result belongs to rotation curve i; the order is what decompression restores.
    compressed.resize(m_RotationCurves.size());
    bool reported = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const QuaternionCurve& rotation = m_RotationCurves[i];
        // Looking at the first key is enough as long as the keys are in time order. The small
        // tolerance lets rounding through: -0.000001 passes, -0.5 is reported. The message appears
        // once per call, and the curve is compressed all the same.
        if (!reported && rotation.curve.GetKeyCount() > 0 && rotation.curve.GetKey(0).time < -0.00001f)
        {
            ReportLogMessage(std::string("Animation Clip ") + GetName() +
                                 " contains negative time keys. This may cause your animation to look wrong, as "
                                 "negative time keys are not supported in compressed animation clips!",
                             0, "", __LINE__, kLogModeLog, GetInstanceID());
            reported = true;
        }
        CompressQuaternionCurve(compressed[i], rotation.curve, rotation.path);
    }
}

void AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed)
{
    m_RotationCurves.clear();
    // Clearing before resizing makes every entry a fresh default, so no old path or key survives
    // under a new curve.
    m_RotationCurves.resize(compressed.size());
    bool reported = false;
    for (size_t i = 0; i < compressed.size(); ++i)
    {
        m_RotationCurves[i].path = compressed[i].m_Path;
        // Damaged data may count more values than its bytes hold (4 each): cut back to what is there
        // rather than make room for the count.
        const CompressedAnimationCurve* source = &compressed[i];
        // Declared outside the branch because source may point to it until the curve has been
        // decompressed.
        CompressedAnimationCurve trimmed;
        // Whole values only: 26 bytes hold 26 / 4 = 6, so a count of 10 is cut to 6.
        const size_t held = source->m_Values.m_Data.size() / 4;
        if (source->m_Values.m_NumItems > held)
        {
            // Only the first damaged curve is reported, but each one is trimmed.
            if (!reported)
                NORVO_ERROR_OBJECT(std::string("Animation Clip ") + GetName() + ": compressed rotation curve '" +
                                       source->m_Path + "' counts " + std::to_string(source->m_Values.m_NumItems) +
                                       " values in " + std::to_string(source->m_Values.m_Data.size()) +
                                       " bytes; the values are cut back to the bytes",
                                   GetInstanceID());
            reported = true;
            // The input is const, so the count is corrected in a copy, made only for damaged
            // curves.
            trimmed = *source;
            trimmed.m_Values.m_NumItems = static_cast<uint32_t>(held);
            source = &trimmed;
        }
        DecompressQuaternionCurve(*source, m_RotationCurves[i].curve);
        // The keys have just been rewritten, so anything cached from the curve's earlier state
        // must not be used for sampling.
        m_RotationCurves[i].curve.InvalidateCache();
    }
}
