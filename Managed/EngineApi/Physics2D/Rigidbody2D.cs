// The managed face of the 2D rigid body. Without a simulated body (inactive game object) the point
// conversions answer (0, 0) and forces do nothing.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class Rigidbody2D : Component
    {
        public Vector2 position
        {
            get { Vector2 value; INTERNAL_get_position(out value); return value; }
            set { INTERNAL_set_position(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_position(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_set_position(ref Vector2 value);

        // While a MovePosition is pending, the velocity the body gets back after it.
        public Vector2 velocity
        {
            get { Vector2 value; INTERNAL_get_velocity(out value); return value; }
            set { INTERNAL_set_velocity(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_velocity(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_set_velocity(ref Vector2 value);

        // In the body's local space.
        public Vector2 centerOfMass
        {
            get { Vector2 value; INTERNAL_get_centerOfMass(out value); return value; }
            set { INTERNAL_set_centerOfMass(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_centerOfMass(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_set_centerOfMass(ref Vector2 value);

        public Vector2 worldCenterOfMass
        {
            get { Vector2 value; INTERNAL_get_worldCenterOfMass(out value); return value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_worldCenterOfMass(out Vector2 value);

        // Degrees.
        public extern float rotation
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // Degrees per second.
        public extern float angularVelocity
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float mass
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float inertia
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float drag
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float angularDrag
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float gravityScale
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool isKinematic
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool fixedAngle
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool simulated
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern RigidbodyInterpolation2D interpolation
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern RigidbodySleepMode2D sleepMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern CollisionDetectionMode2D collisionDetectionMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // The body arrives there during the next fixed step, then moves on as before.
        public void MovePosition(Vector2 position) { INTERNAL_CALL_MovePosition(this, ref position); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_MovePosition(Rigidbody2D self, ref Vector2 position);

        // Degrees.
        public void MoveRotation(float angle) { INTERNAL_CALL_MoveRotation(this, angle); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_MoveRotation(Rigidbody2D self, float angle);

        [MethodImpl(MethodImplOptions.InternalCall)] public extern bool IsSleeping();
        [MethodImpl(MethodImplOptions.InternalCall)] public extern bool IsAwake();
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void Sleep();
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void WakeUp();

        public void AddForce(Vector2 force, ForceMode2D mode) { INTERNAL_CALL_AddForce(this, ref force, mode); }
        public void AddForce(Vector2 force) { AddForce(force, ForceMode2D.Force); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_AddForce(Rigidbody2D self, ref Vector2 force, ForceMode2D mode);

        public void AddRelativeForce(Vector2 relativeForce, ForceMode2D mode)
        {
            INTERNAL_CALL_AddRelativeForce(this, ref relativeForce, mode);
        }

        public void AddRelativeForce(Vector2 relativeForce) { AddRelativeForce(relativeForce, ForceMode2D.Force); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_AddRelativeForce(Rigidbody2D self, ref Vector2 relativeForce,
                                                          ForceMode2D mode);

        public void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode)
        {
            INTERNAL_CALL_AddForceAtPosition(this, ref force, ref position, mode);
        }

        public void AddForceAtPosition(Vector2 force, Vector2 position)
        {
            AddForceAtPosition(force, position, ForceMode2D.Force);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_AddForceAtPosition(Rigidbody2D self, ref Vector2 force, ref Vector2 position,
                                                            ForceMode2D mode);

        [MethodImpl(MethodImplOptions.InternalCall)] public extern void AddTorque(float torque, ForceMode2D mode);
        public void AddTorque(float torque) { AddTorque(torque, ForceMode2D.Force); }

        // A world point in the body's local space.
        public Vector2 GetPoint(Vector2 point)
        {
            Vector2 value;
            Rigidbody2D_CUSTOM_INTERNAL_GetPoint(this, point, out value);
            return value;
        }

        static void Rigidbody2D_CUSTOM_INTERNAL_GetPoint(Rigidbody2D body, Vector2 point, out Vector2 value)
        {
            INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetPoint(body, ref point, out value);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetPoint(Rigidbody2D body, ref Vector2 point,
                                                                         out Vector2 value);

        // A local point in world space.
        public Vector2 GetRelativePoint(Vector2 relativePoint)
        {
            Vector2 value;
            Rigidbody2D_CUSTOM_INTERNAL_GetRelativePoint(this, relativePoint, out value);
            return value;
        }

        static void Rigidbody2D_CUSTOM_INTERNAL_GetRelativePoint(Rigidbody2D body, Vector2 relativePoint, out Vector2 value)
        {
            INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetRelativePoint(body, ref relativePoint, out value);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetRelativePoint(Rigidbody2D body, ref Vector2 relativePoint,
                                                                         out Vector2 value);

        // A world direction rotated into the body's local space.
        public Vector2 GetVector(Vector2 vector)
        {
            Vector2 value;
            Rigidbody2D_CUSTOM_INTERNAL_GetVector(this, vector, out value);
            return value;
        }

        static void Rigidbody2D_CUSTOM_INTERNAL_GetVector(Rigidbody2D body, Vector2 vector, out Vector2 value)
        {
            INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetVector(body, ref vector, out value);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetVector(Rigidbody2D body, ref Vector2 vector,
                                                                         out Vector2 value);

        // A local direction rotated into world space.
        public Vector2 GetRelativeVector(Vector2 relativeVector)
        {
            Vector2 value;
            Rigidbody2D_CUSTOM_INTERNAL_GetRelativeVector(this, relativeVector, out value);
            return value;
        }

        static void Rigidbody2D_CUSTOM_INTERNAL_GetRelativeVector(Rigidbody2D body, Vector2 relativeVector, out Vector2 value)
        {
            INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetRelativeVector(body, ref relativeVector, out value);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetRelativeVector(Rigidbody2D body, ref Vector2 relativeVector,
                                                                         out Vector2 value);

        // The body's velocity at a world point.
        public Vector2 GetPointVelocity(Vector2 point)
        {
            Vector2 value;
            Rigidbody2D_CUSTOM_INTERNAL_GetPointVelocity(this, point, out value);
            return value;
        }

        static void Rigidbody2D_CUSTOM_INTERNAL_GetPointVelocity(Rigidbody2D body, Vector2 point, out Vector2 value)
        {
            INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetPointVelocity(body, ref point, out value);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetPointVelocity(Rigidbody2D body, ref Vector2 point,
                                                                         out Vector2 value);

        // The body's velocity at a local point.
        public Vector2 GetRelativePointVelocity(Vector2 relativePoint)
        {
            Vector2 value;
            Rigidbody2D_CUSTOM_INTERNAL_GetRelativePointVelocity(this, relativePoint, out value);
            return value;
        }

        static void Rigidbody2D_CUSTOM_INTERNAL_GetRelativePointVelocity(Rigidbody2D body, Vector2 relativePoint, out Vector2 value)
        {
            INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetRelativePointVelocity(body, ref relativePoint, out value);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetRelativePointVelocity(Rigidbody2D body, ref Vector2 relativePoint,
                                                                         out Vector2 value);
    }
}
