/*
 * Turns the result of a controller evaluation into a placed avatar pose. Root motion moves
 * memory.m_AvatarX, the human retarget reads that transform and works with the body poses in the
 * workspace, the foot step writes goals into the human pose, the IK step solves them on the same
 * body poses, and the last step maps the body onto the avatar's own skeleton. The foot transforms
 * that the IK step saves in memory are where the foot step's speed limit starts in a later
 * evaluation. A step whose records are absent returns early. The two value functions convert
 * between skeleton poses and generic value arrays.
 */
#include "Runtime/AnimationCore/Evaluation/AvatarEvaluation.h"

#include <cmath>

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Human/HumanIK.h"
#include "Runtime/AnimationCore/Human/HumanPoseOps.h"
#include "Runtime/AnimationCore/Human/HumanRetarget.h"
#include "Runtime/AnimationCore/Math/Float4Ops.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"

namespace kinemo
{
// The delta is multiplied on the right, so it is taken in the avatar's own frame and a step
// follows the current heading.
void EvaluateRootMotion(const AvatarConstant& avatar, const AvatarInput&, AvatarOutput& output, AvatarMemory& memory,
                        AvatarWorkspace&)
{
    const bool human = AvatarIsHuman(avatar);
    if ((!human && !AvatarHasRootMotionNode(avatar)) || !output.m_MotionOutput)
        return;
    xform delta = output.m_MotionOutput->m_DX;
    // Only the translation depends on the human's size; the rotation is kept. With m_Scale 0.9, a
    // step of 1 moves the avatar by 0.9.
    if (human)
        delta.t = ops::Scale4(delta.t, avatar.m_Human->m_Scale);
    memory.m_AvatarX = xformMul(memory.m_AvatarX, delta);
}

// Chooses what the retarget reads. With m_LayersAffectMassCenter the working pose replaces the
// base pose; otherwise the base stays and, from two layers up, the working pose is passed
// separately for its muscles. With a single layer no separate muscle source is passed.
void EvaluateHumanPose(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller)
{
    // Testing m_BodySkeletonPoseLocal covers the other body poses too, since CreateAvatarWorkspace
    // makes all of them or returns null.
    if (!controller || !AvatarIsHuman(avatar) || !output.m_HumanPose || !output.m_HumanPoseBase ||
        !workspace.m_BodySkeletonPoseLocal)
        return;
    const xform avatarX = memory.m_AvatarX;
    HumanPose muscles; // stack scratch: the working pose's muscles when upper layers keep the mass centre
    const HumanPose* muscleSource = nullptr;
    if (input.m_LayersAffectMassCenter)
        CopyHumanPose(*output.m_HumanPoseBase, *output.m_HumanPose, false);
    else if (controller->m_LayerCount >= 2)
    {
        // The copy is needed because m_HumanPose itself is handed to the same retarget call.
        // CopyHumanPose takes its destination first, whereas SkeletonPoseCopy takes its source
        // first.
        CopyHumanPose(muscles, *output.m_HumanPose, false);
        muscleSource = &muscles;
    }
    SkeletonPoseFromHumanPose(*avatar.m_Human, *output.m_HumanPoseBase, muscleSource, avatarX, *output.m_HumanPose,
                              *workspace.m_BodySkeletonPoseLocal, *workspace.m_BodySkeletonPoseGlobal);
    if (workspace.m_IKOnFeet)
    {
        EvaluateFootIK(kLeftLeg, avatar, input, output, memory, workspace);
        EvaluateFootIK(kRightLeg, avatar, input, output, memory, workspace);
    }
}

namespace
{
// Leaves w out, so it also gives the length of a quaternion's vector part.
float VectorLength(const float4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The shortest angle of a rotation, in [0, pi], whichever sign the quaternion has.
float RotationAngle(const float4& q)
{
    return 2.0f * std::atan2(VectorLength(q), std::fabs(q.w));
}

// from turned towards to by at most maxAngle radians about the axis of the rotation between them.
float4 TurnTowards(const float4& from, const float4& to, float maxAngle)
{
    float4 r = quatMul(to, quatConj(from));
    // q and -q are the same rotation, and the form with w >= 0 turns the short way. RotationAngle
    // ignores the sign, so without this flip a limited turn would go about the reversed axis, away
    // from the target.
    if (r.w < 0)
        r = float4(-r.x, -r.y, -r.z, -r.w);
    const float angle = RotationAngle(r);
    // A target within reach is returned exactly; the negated test sends a NaN angle the same way.
    if (!(angle > maxAngle))
        return to;
    const float length = VectorLength(r); // not 0: the angle is above maxAngle >= 0
    // A quaternion holds the sine and cosine of half its angle, so the vector part is rescaled to
    // sin(half). For a difference of 90 degrees and a limit of 30, half is 15 degrees and the axis
    // stays the same.
    const float half = 0.5f * maxAngle, scale = std::sin(half) / length;
    float4 turn(r.x * scale, r.y * scale, r.z * scale, std::cos(half));
    return quatNormalize(quatMul(turn, from));
}

float AllowedSpeed(float v, float still, float slow)
{
    if (v <= still)
        return 0;
    return v <= slow ? v : 2 * v;
}
} // namespace

void EvaluateFootIK(LegSide leg, const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                    AvatarMemory& memory, AvatarWorkspace& workspace)
{
    if (!AvatarIsHuman(avatar) || !output.m_HumanPose)
        return;
    const Human& human = *avatar.m_Human;
    HumanGoal& goal = output.m_HumanPose->m_GoalArray[leg == kLeftLeg ? kLeftFootGoal : kRightFootGoal];
    const xform& remembered = leg == kLeftLeg ? memory.m_LeftFootX : memory.m_RightFootX;
    // m_FeetSpeeds packs a linear and an angular speed per foot: x and y for the left, z and w for
    // the right.
    const float linearSpeed = leg == kLeftLeg ? workspace.m_FeetSpeeds.x : workspace.m_FeetSpeeds.z;
    const float angularSpeed = leg == kLeftLeg ? workspace.m_FeetSpeeds.y : workspace.m_FeetSpeeds.w;
    xform g = goal.m_X;
    goal.m_WeightT = 1;
    goal.m_WeightR = 1;
    // On the first evaluation there is no earlier foot transform to hold on to, so the goal is not
    // limited.
    if (input.m_StabilizeFeet && !memory.m_FirstEval)
    {
        const float dt = input.m_DeltaTime;
        // Written so that a negative or NaN time step is caught as well as 0. The goal weights are
        // already 1 at this point.
        if (!(dt > 0))
        {
            // No time passed: the foot stays where it was (the speeds would divide by zero).
            goal.m_X.t = remembered.t;
            goal.m_X.q = remembered.q;
            return;
        }
        const float4 d = ops::Sub4(g.t, remembered.t);
        const float distance = VectorLength(d);
        // Movement of the whole avatar raises the limit, so the feet can keep up with the body.
        const float avatarSpeed = VectorLength(ops::Sub4(workspace.m_PredictedAvatarX.t, memory.m_AvatarX.t)) / dt;
        const float allowed = AllowedSpeed(linearSpeed + avatarSpeed, 0.1f, 1.0f);
        if (distance > 0)
        {
            const float wanted = distance / dt;
            // The distance test above keeps wanted from being 0. With dt 0.02 and a distance of
            // 0.02, wanted is 1; an allowed speed of 0.5 makes taken 0.5, so the foot covers 0.01.
            // taken cannot exceed 1, so the foot does not overshoot.
            const float taken = std::fmin(wanted, allowed) / wanted;
            g.t = ops::Add4(remembered.t, ops::Scale4(d, taken));
            g.t.w = 0;
        }
        const float avatarTurn =
            RotationAngle(quatMul(quatConj(memory.m_AvatarX.q), workspace.m_PredictedAvatarX.q)) / dt;
        // The same rule for turning, in radians per second; times dt it becomes the largest angle
        // for this step.
        const float allowedTurn = AllowedSpeed(angularSpeed + avatarTurn, 0.17453292f, 1.7453293f);
        g.q = TurnTowards(remembered.q, g.q, allowedTurn * dt);
    }
    // The two feet shift in opposite directions along the goal's own z axis: a spacing of 0.1 at
    // scale 0.9 gives -0.09 for the left and 0.09 for the right.
    const float side = leg == kLeftLeg ? -1.0f : 1.0f;
    float4 spacing = ops::QuatRotate(g.q, float4(0, 0, side * human.m_FeetSpacing * human.m_Scale, 0));
    g.t = ops::Add4(g.t, spacing);
    g.t.w = 0;
    goal.m_X = g;
}

void EvaluateAvatarIK(const AvatarConstant& avatar, const AvatarInput&, AvatarOutput& output, AvatarMemory& memory,
                      AvatarWorkspace& workspace, bool ikStepRequested)
{
    if (!ikStepRequested || !AvatarIsHuman(avatar) || !output.m_HumanPose || !workspace.m_BodySkeletonPoseLocal)
        return;
    const Human& human = *avatar.m_Human;
    HumanPose& pose = *output.m_HumanPose;
    const float4& look = pose.m_LookAtWeight;
    bool anyIK = look.x > 0 || look.y > 0 || look.z > 0 || look.w > 0;
    for (const HumanGoal& goal : pose.m_GoalArray)
        anyIK = anyIK || goal.m_WeightT > 0 || goal.m_WeightR > 0;
    SkeletonPose& local = *workspace.m_BodySkeletonPoseLocal;
    SkeletonPose& global = *workspace.m_BodySkeletonPoseGlobal;
    // The root is set before the global pose is computed, because the global transforms build on
    // it.
    if (local.m_Count > 0)
        local.m_X[0] = pose.m_RootX;
    if (anyIK)
    {
        SkeletonPoseComputeGlobal(*human.m_Skeleton, local, global);
        SolveHumanIK(human, pose, local, global);
    }
    // Stored even if no goal had weight and the solver did not run, so EvaluateFootIK still has a
    // transform to start from.
    memory.m_LeftFootX = pose.m_GoalArray[kLeftFootGoal].m_X;
    memory.m_RightFootX = pose.m_GoalArray[kRightFootGoal].m_X;
    // Clearing the weights uses up the request: a goal or look-at must be weighted again to act in
    // another IK step.
    pose.m_LookAtWeight = float4(0, 0, 0, 0);
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_WeightT = goal.m_WeightR = 0;
}

void EvaluateAvatarEnd(const AvatarConstant& avatar, const AvatarInput&, AvatarOutput& output, AvatarMemory& memory,
                       AvatarWorkspace& workspace)
{
    if (!AvatarIsHuman(avatar) || !output.m_SkeletonPose || !workspace.m_BodySkeletonPoseLocal ||
        avatar.m_AvatarSkeleton.IsNull() || avatar.m_HumanSkeletonIndexArray.IsNull())
        return;
    const Human& human = *avatar.m_Human;
    const Skeleton& humanSkeleton = *human.m_Skeleton;
    const Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    SkeletonPose& body = *workspace.m_BodySkeletonPoseGlobal; // becomes the final local human pose
    SkeletonPose& bodyGlobal = *workspace.m_BodySkeletonPoseWork;
    // The copy reuses the buffer of the IK step's global pose, whose content is lost;
    // m_BodySkeletonPoseLocal stays unchanged.
    SkeletonPoseCopy(*workspace.m_BodySkeletonPoseLocal, body);
    SkeletonPoseComputeGlobal(humanSkeleton, body, bodyGlobal);
    FixHumanTwist(human, body, bodyGlobal);

    SkeletonPose& out = *output.m_SkeletonPose;
    // Laid down first, so nodes without a human counterpart keep the avatar's own pose.
    if (!avatar.m_AvatarSkeletonPose.IsNull())
        SkeletonPoseCopy(*avatar.m_AvatarSkeletonPose, out);
    if (out.m_Count == 0)
        return;
    // Has to precede the hips step, whose walk up the parents reads the output pose.
    out.m_X[0] = memory.m_AvatarX;

    const int32_t* toAvatar = avatar.m_HumanSkeletonIndexArray.Get();
    const uint32_t humanCount =
        avatar.m_HumanSkeletonIndexCount < body.m_Count ? avatar.m_HumanSkeletonIndexCount : body.m_Count;
    const int32_t c = humanCount > 0 ? toAvatar[0] : -1;
    if (c >= 0 && static_cast<uint32_t>(c) < out.m_Count && body.m_Count > 1)
    {
        // The hips keep the placement the retarget gave them, now under avatar node c.
        xform globalC = out.m_X[c];
        for (int32_t node = skeleton.m_Node[c].m_ParentId; node >= 0; node = skeleton.m_Node[node].m_ParentId)
            globalC = xformMul(out.m_X[node], globalC);
        // Node 1 is re-expressed relative to avatar node c, so its global placement survives the
        // change of parent. Along one axis, globalC at 2 and hips at 5 leave a local offset of 3.
        const xform hips = xformMul(body.m_X[0], body.m_X[1]);
        body.m_X[1] = xformInvMul(globalC, hips);
        // Makes the copy loop write node c back unchanged; otherwise globalC would no longer match
        // the pose.
        body.m_X[0] = out.m_X[c];
    }
    // Entries that are negative or beyond the output pose are skipped, and humanCount is the
    // smaller of map and body, so neither is read past its end.
    for (uint32_t i = 0; i < humanCount; ++i)
        if (toAvatar[i] >= 0 && static_cast<uint32_t>(toAvatar[i]) < out.m_Count)
            out.m_X[toAvatar[i]] = body.m_X[i];
}

// Each channel falls back to the default on its own. Node 2 uses map entries 6, 7 and 8; if they
// hold 4, -1 and -1, the position is value 4, provided there are at least 5 positions, and
// rotation and scale are the defaults. The map itself is not range-checked, so it needs three
// entries for every node visited.
void ValuesToSkeletonPose(uint32_t nodeCount, const SkeletonPose& defaultPose, const ValueArray& values,
                          const int32_t* map, SkeletonPose& pose, const int32_t* reverseIndex, uint32_t firstNode)
{
    for (uint32_t i = firstNode; i < nodeCount && i < pose.m_Count && i < defaultPose.m_Count; ++i)
    {
        if (reverseIndex && reverseIndex[i] != -1)
            continue;
        const int32_t* m = map + 3 * i;
        xform& x = pose.m_X[i];
        const xform& d = defaultPose.m_X[i];
        x.t = m[0] >= 0 && static_cast<uint32_t>(m[0]) < values.m_PositionCount ? values.m_PositionValues[m[0]] : d.t;
        x.q =
            m[1] >= 0 && static_cast<uint32_t>(m[1]) < values.m_QuaternionCount ? values.m_QuaternionValues[m[1]] : d.q;
        x.s = m[2] >= 0 && static_cast<uint32_t>(m[2]) < values.m_ScaleCount ? values.m_ScaleValues[m[2]] : d.s;
    }
}

// Writes only channels with a valid index; values that no node maps to keep their content. Without
// an avatar skeleton nothing is written.
void SkeletonPoseToValues(const AvatarConstant& avatar, const SkeletonPose& pose, const int32_t* map,
                          ValueArray& values)
{
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const uint32_t count = skeleton ? (skeleton->m_Count < pose.m_Count ? skeleton->m_Count : pose.m_Count) : 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t* m = map + 3 * i;
        if (m[0] >= 0 && static_cast<uint32_t>(m[0]) < values.m_PositionCount)
            values.m_PositionValues[m[0]] = pose.m_X[i].t;
        if (m[1] >= 0 && static_cast<uint32_t>(m[1]) < values.m_QuaternionCount)
            values.m_QuaternionValues[m[1]] = pose.m_X[i].q;
        if (m[2] >= 0 && static_cast<uint32_t>(m[2]) < values.m_ScaleCount)
            values.m_ScaleValues[m[2]] = pose.m_X[i].s;
    }
}
} // namespace kinemo
