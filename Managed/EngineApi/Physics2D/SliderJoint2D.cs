// Lets the bodies slide along one axis, with an optional motor and translation limits.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class SliderJoint2D : AnchoredJoint2D
    {
        // The axis, in degrees.
        public extern float angle
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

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

        public JointTranslationLimits2D limits
        {
            get { JointTranslationLimits2D value = new JointTranslationLimits2D(); INTERNAL_get_limits(out value); return value; }
            set { INTERNAL_set_limits(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_limits(out JointTranslationLimits2D value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_set_limits(ref JointTranslationLimits2D value);

        public extern JointLimitState2D limitState { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern float referenceAngle { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern float jointTranslation { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern float jointSpeed { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public float GetMotorForce(float timeStep) { return INTERNAL_CALL_GetMotorForce(this, timeStep); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern float INTERNAL_CALL_GetMotorForce(SliderJoint2D joint, float timeStep);
    }
}
