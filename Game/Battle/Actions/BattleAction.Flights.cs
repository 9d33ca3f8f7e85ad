using System.Collections;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // What the enemies' shots and throws share: an object's flight to the target with the defence window
    // timed against it, and the camera's move over the fight and back.
    public partial class BattleAction
    {
        protected Vector3 savedRigPosition;
        protected float savedRigZoom = 1f;

        // The length of a pooled object's clip in seconds. A pooled object that was never active has not
        // read its timeline yet: it is read here, so that a cue can be timed before the object shows.
        protected static float ClipLength(CompositeAnimation clip)
        {
            if (!clip)
                return 0f;
            if (clip.FrameCount == 0 && clip.timelineAsset)
                clip.Rebuild();
            return clip.Duration;
        }

        // The object flies for duration seconds; the window and the star close as it arrives.
        protected IEnumerator Flight(Transform flying, Vector3 to, float duration, EaseKind ease, BattleCharacter target,
                                     TapStar star)
        {
            LerpworkTween flight = Lerpwork.To(flying, duration, new LerpworkParams().Prop("position", to).Ease(ease));
            return ArrivalWindow(flight, target, star);
        }

        protected static void ShowMarker(TargetMarker marker, BattleCharacter target)
        {
            if (!marker)
                return;
            marker.transform.position = target.transform.position;
            marker.Show();
        }

        protected static void HideMarker(TargetMarker marker)
        {
            if (marker)
                marker.Hide();
        }

        // The star and the marker of a defended move, from the pool (null where it has none).
        protected static void TakeStarAndMarker(out TapStar star, out TargetMarker marker)
        {
            star = SpawnPooled<TapStar>(kTapStarPrefab);
            marker = SpawnPooled<TargetMarker>(kMarkerPrefab);
        }

        // The user's clip by name with its timeline read, or null when the user has no such clip. A clip
        // that has never played (its object never woke) still holds the default frame duration, so a blow
        // timed from it before its first play would open its window too soon.
        protected CompositeAnimation UserClip(string clipName)
        {
            CompClipEntry clip = user.animation ? user.animation.GetClip(clipName) : null;
            CompositeAnimation animation = clip != null ? clip.animation : null;
            ClipLength(animation);
            return animation;
        }

        // The approach of a shot or throw: the marker shows on the target, the swing sounds and the user
        // plays the clip; answers the clip now playing.
        protected CompositeAnimation StartSwing(string clipName, BattleCharacter target, TargetMarker marker,
                                                AudioClip swing)
        {
            ShowMarker(marker, target);
            PlaySound(swing);
            user.animation.Play(clipName, false, true, false);
            return user.animation.GetActiveAnimation();
        }

        // A pooled object placed at from, switched on and played from its first frame.
        protected static void LaunchFrom(CompositeAnimation flying, Vector3 from)
        {
            flying.transform.position = from;
            flying.gameObject.SetActive(true);
            flying.PlayFromFrame(0);
        }

        // Ends a tint pushed on the target (the undefended strikes' white flash) and forgets it.
        protected static void PopTint(BattleCharacter target, ref TintRequest tint)
        {
            if (tint != null && target)
                target.PopTintRequest(tint);
            tint = null;
        }

        // A pooled impact piece, active at the given place; null when the pool has none of that name.
        protected static GameObject SpawnImpact(string prefab, Vector3 at)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            return pool && pool.HasPrefab(prefab) ? pool.Spawn(prefab, true, at, true) : null;
        }

        // A thrown blow that stuns: the impact sound, the defended blow, and a stun of turns after every
        // unblocked one, with no chance to it.
        protected void StunBlow(BattleCharacter target, float power, AudioClip impactSound, int turns)
        {
            PlaySound(impactSound);
            Attack(user, target, power, true, true);
            if (!hitBlocked)
                target.AddStatusEffect(typeof(StunEffect), turns, "");
        }

        // Remembers the rig's base position and zoom, then tweens them to the midpoint of user and target
        // plus offset and to zoom.
        protected void MoveRigOver(BattleCharacter target, Vector3 offset, float zoom, float seconds, EaseKind ease)
        {
            CameraRig rig = SaveRig();
            if (rig)
                TweenRig(rig, (user.transform.position + target.transform.position) * 0.5f + offset, zoom, seconds, ease, 0f);
        }

        // Remembers the rig's base position and zoom, then tweens them up by raise and to zoom.
        protected void RaiseRig(Vector3 raise, float zoom, float seconds, EaseKind ease)
        {
            CameraRig rig = SaveRig();
            if (rig)
                TweenRig(rig, savedRigPosition + raise, zoom, seconds, ease, 0f);
        }

        protected void MoveRigBack(float seconds, EaseKind ease, float delay)
        {
            CameraRig rig = CameraRig.GetInstance();
            if (rig)
                TweenRig(rig, savedRigPosition, savedRigZoom, seconds, ease, delay);
        }

        // The rig, its base position and zoom remembered for MoveRigBack; null without one.
        CameraRig SaveRig()
        {
            CameraRig rig = CameraRig.GetInstance();
            if (!rig)
                return null;
            savedRigPosition = rig.GetBasePosition();
            savedRigZoom = rig.GetZoom();
            return rig;
        }

        static void TweenRig(CameraRig rig, Vector3 position, float zoom, float seconds, EaseKind ease, float delay)
        {
            Lerpwork.To(rig, seconds,
                        new LerpworkParams().Prop(CameraRig.kBasePositionProperty, position).Ease(ease).Delay(delay));
            Lerpwork.To(rig, seconds, new LerpworkParams().Prop(CameraRig.kZoomProperty, zoom).Ease(ease).Delay(delay));
        }
    }
}
