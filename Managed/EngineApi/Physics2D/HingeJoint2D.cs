// Lets the bodies turn about the anchor, with an optional motor and angle limits (degrees).
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class HingeJoint2D : AnchoredJoint2D
    {
        public extern bool useMotor
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool useLimits
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // Setting a motor or limits switches it on.
        public JointMotor2D motor
        {
            get { JointMotor2D value = new JointMotor2D(); INTERNAL_get_motor(out value); return value; }
            set { INTERNAL_set_motor(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_motor(out JointMotor2D value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_set_motor(ref JointMotor2D value);

        public JointAngleLimits2D limits
        {
            get { JointAngleLimits2D value = new JointAngleLimits2D(); INTERNAL_get_limits(out value); return value; }
            set { INTERNAL_set_limits(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_limits(out JointAngleLimits2D value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_set_limits(ref JointAngleLimits2D value);

        public extern JointLimitState2D limitState { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern float referenceAngle { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // The second body's angle minus the first's minus the reference angle.
        public extern float jointAngle { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern float jointSpeed { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Over a step of that many seconds; zero without a live joint.
        public Vector2 GetReactionForce(float timeStep)
        {
            Vector2 value;
            HingeJoint2D_CUSTOM_INTERNAL_GetReactionForce(this, timeStep, out value);
            return value;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void HingeJoint2D_CUSTOM_INTERNAL_GetReactionForce(HingeJoint2D joint, float timeStep, out Vector2 value);

        public float GetReactionTorque(float timeStep) { return INTERNAL_CALL_GetReactionTorque(this, timeStep); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern float INTERNAL_CALL_GetReactionTorque(HingeJoint2D joint, float timeStep);

        public float GetMotorTorque(float timeStep) { return INTERNAL_CALL_GetMotorTorque(this, timeStep); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern float INTERNAL_CALL_GetMotorTorque(HingeJoint2D joint, float timeStep);
    }
}
