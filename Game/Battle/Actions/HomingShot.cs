using System;
using System.Collections;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // A pooled shot of an enemy volley. The firing action spawns it inactive, sets target, subscribes to
    // Approach and Hit and activates it, which launches it: it marks the target, appears flightDistance
    // away from a random point near the target, in a random direction between minAngle and maxAngle
    // (degrees from straight up, mirrored for a target facing left), and flies there at speed. Approach
    // comes when TapWindowLength of the flight is left, with the seconds the frame overshot that point;
    // Hit comes on arrival, after the camera's shake and flash. The shot then drops every handler, hides
    // the marker and returns to the pool. Everything runs in scaled time on the shot itself.
    public class HomingShot : MonoBehaviour
    {
        public const string kImpactPrefab = "HomingShotImpact";
        const float kShakeSeconds = 0.25f;
        const float kFlashSeconds = 0.1f;
        const float kDegreesToRadians = 0.017453292f;
        static readonly Vector3 kImpactRotation = new Vector3(-90f, 0f, -90f);

        public sp2dBaseSprite sprite;
        public BattleCharacter target;
        public TargetMarker marker;
        public event Action<BattleCharacter> Hit;
        public event Action<BattleCharacter, float> Approach; // the target, the overshoot in seconds
        public float aimRadius = 20f;
        public float minAngle, maxAngle; // degrees
        public float flightDistance;     // world units from the launch point to the aim point
        public float speed = 400f;       // world units per second
        public float minScale = 1.5f, maxScale = 1.5f;
        public Vector3 shakeAmplitude = new Vector3(4f, 4f, 0f);
        Vector3 aimPoint;

        // The impact hides the picture; a reused shot shows it again.
        void OnEnable()
        {
            if (sprite && sprite.gameObject != gameObject)
                sprite.gameObject.SetActive(true);
            Launch();
        }

        public void Launch()
        {
            if (target)
                StartCoroutine(Fly());
        }

        public float GetFlightTime() { return speed > 0f ? flightDistance / speed : 0f; }
        public Vector3 GetAimPoint() { return aimPoint; }

        IEnumerator Fly()
        {
            BattleCharacter aimed = target;
            ObjectPool pool = ObjectPool.GetInstance();
            marker = pool ? pool.SpawnAs<TargetMarker>(BattleAction.kMarkerPrefab, false) : null;
            if (marker)
            {
                marker.transform.position = aimed.transform.position;
                marker.Show();
            }
            float a = NorvoEngine.Random.Range(0f, 2f * (float)System.Math.PI);
            float r = NorvoEngine.Random.Range(0f, aimRadius);
            aimPoint = aimed.transform.position +
                       new Vector3(Mathf.Round(r * Mathf.Sin(a)), Mathf.Round(r * Mathf.Cos(a)) * 0.5f, 0f);
            float theta = 90f - NorvoEngine.Random.Range(minAngle, maxAngle);
            if (aimed.facingSource && aimed.facingSource.direction == Flow.Direction.Left)
                theta = -theta;
            float radians = theta * kDegreesToRadians;
            transform.position = aimPoint + new Vector3(Mathf.Round(flightDistance * Mathf.Sin(radians)),
                                                        Mathf.Round(flightDistance * Mathf.Cos(radians)), 0f);
            transform.localRotation = Quaternion.Euler(0f, 0f, (90f - theta) - 180f);
            float s = NorvoEngine.Random.Range(minScale, maxScale);
            if (sprite)
                sprite.SetScale(new Vector3(s, s, 1f));

            LerpworkTween flight =
                Lerpwork.To(transform, speed, new LerpworkParams().Prop("position", aimPoint).SpeedBased());
            float approachAt =
                (speed > 0f ? (aimPoint - transform.position).magnitude / speed : 0f) - BattleAction.TapWindowLength;
            while (!flight.isComplete && flight.elapsed < approachAt)
                yield return null;
            if (Approach != null)
                Approach(aimed, flight.elapsed - approachAt);
            while (!flight.isComplete)
                yield return null;

            CameraRig rig = CameraRig.GetInstance();
            if (rig && rig.componentB)
                rig.componentB.Shake(kShakeSeconds, shakeAmplitude, true, 1f);
            if (rig && rig.componentA)
                rig.componentA.Flash(kFlashSeconds, false);
            if (sprite && sprite.gameObject != gameObject)
                sprite.gameObject.SetActive(false);
            GameObject impact = pool ? pool.Spawn(kImpactPrefab, false, aimPoint, true) : null;
            if (impact)
                impact.transform.localRotation = Quaternion.Euler(kImpactRotation);
            if (Hit != null)
                Hit(aimed);
            Hit = null;
            Approach = null;
            target = null; // a shot the pool wakes again stays put until it is given a target
            if (marker)
                marker.Hide();
            marker = null;
            ObjectPool.DespawnStatic(gameObject, false);
        }
    }
}
