// The rig an Animator plays on: its skeleton and, for a humanoid, the human description.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public class Avatar : Object
    {
        Avatar() {}

        public extern bool isValid { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool isHuman { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Human bone and muscle ids as in HumanTrait; limits in degrees.
        [MethodImpl(MethodImplOptions.InternalCall)] internal extern void SetMuscleMinMax(int muscleId, float min, float max);
        [MethodImpl(MethodImplOptions.InternalCall)] internal extern void SetParameter(int parameterId, float value);
        [MethodImpl(MethodImplOptions.InternalCall)] internal extern float GetAxisLength(int humanId);
        [MethodImpl(MethodImplOptions.InternalCall)] internal extern Quaternion GetPreRotation(int humanId);
        [MethodImpl(MethodImplOptions.InternalCall)] internal extern Quaternion GetPostRotation(int humanId);
        internal Quaternion GetZYPostQ(int humanId, Quaternion parentQ, Quaternion q) { return INTERNAL_CALL_GetZYPostQ(this, humanId, ref parentQ, ref q); }
        [MethodImpl(MethodImplOptions.InternalCall)] static extern Quaternion INTERNAL_CALL_GetZYPostQ(Avatar self, int humanId, ref Quaternion parentQ, ref Quaternion q);
        internal Quaternion GetZYRoll(int humanId, Vector3 uvw) { return INTERNAL_CALL_GetZYRoll(this, humanId, ref uvw); }
        [MethodImpl(MethodImplOptions.InternalCall)] static extern Quaternion INTERNAL_CALL_GetZYRoll(Avatar self, int humanId, ref Vector3 uvw);
        [MethodImpl(MethodImplOptions.InternalCall)] internal extern Vector3 GetLimitSign(int humanId);
    }
}
