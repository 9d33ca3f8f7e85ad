using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // An enemy sends a shield to an ally: the ally's own shield object (chosen by its display name) comes
    // out at the user, flies to the ally from frame 30 of its clip and, when its clip ends, the ally
    // carries a ShieldGuard that takes plain hits for it while the user stands. No damage, no tap window.
    public class ShieldSummonAction : BattleAction
    {
        public const string kCastClip = "Cast";
        public const string kFlightClip = "Fly"; // of a shield whose clips are children of its clip controller
        const int kFlyFrame = 30;     // of the shield's clip
        const int kFlightFrames = 19; // of the shield's clip
        const EaseKind kFlightEase = EaseKind.SineInOut;

        // The shield object sent to each ally, by the ally's display name.
        static Dictionary<string, string> shieldPrefabs;

        public AudioClip moveSound;
        public float soundDelay; // seconds
        protected BattleCharacter target;
        protected GameObject shieldObject;
        bool shieldHandedOver;

        static Dictionary<string, string> ShieldPrefabs()
        {
            if (shieldPrefabs == null)
                shieldPrefabs = new Dictionary<string, string> {
                    {"Hero", "HeroShield"},
                    {"Mage", "MageShield"},
                    {"Brute", "BruteShield"},
                    {"Sprite", "SpriteShield"},
                };
            return shieldPrefabs;
        }

        // The flight: the shield object's own timeline, or the flight clip of its clip controller when its
        // clips (flight, appear and reaction) are children of their own.
        static CompositeAnimation FlightClip(GameObject shield, CompAnimationController clips)
        {
            CompositeAnimation own = shield ? shield.GetComponent<CompositeAnimation>() : null;
            if (own || !clips)
                return own;
            CompClipEntry flight = clips.GetClip(kFlightClip);
            return flight != null ? flight.animation : null;
        }

        public static string ShieldPrefabFor(string displayName)
        {
            string prefab;
            return displayName != null && ShieldPrefabs().TryGetValue(displayName, out prefab) ? prefab : null;
        }

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            shieldHandedOver = false;
            string prefab = target ? ShieldPrefabFor(target.displayName) : null;
            ObjectPool pool = ObjectPool.GetInstance();
            shieldObject = pool && prefab != null ? pool.Spawn(prefab, false, Vector3.zero, false) : null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "and a shield for the target"))
                yield break;
            CompAnimationController shieldClips = shieldObject ? shieldObject.GetComponent<CompAnimationController>() : null;
            CompositeAnimation shieldClip = FlightClip(shieldObject, shieldClips);
            if (!shieldClip)
            {
                Debug.LogError("ShieldSummonAction " + name + ": the pool holds no shield with a clip for \"" +
                               target.displayName + "\"");
                yield break;
            }
            CharacterAnimation cast = null;
            if (user.animation)
            {
                user.animation.Play(kCastClip, false, true, false);
                cast = user.animation.GetActiveAnimation();
            }
            PlaySoundAfter(moveSound, soundDelay);
            shieldObject.transform.position = user.transform.position;
            CharacterFacing facing = shieldObject.GetComponent<CharacterFacing>();
            if (facing && user.facingSource)
                facing.SetFacing(user.facingSource.direction);
            shieldObject.SetActive(true);
            if (shieldClip.gameObject != shieldObject)
                shieldClips.Play(kFlightClip, true, true, true);
            else
                shieldClip.PlayFromFrame(0);
            var drawn = shieldClip as CharacterAnimation;
            if (drawn && user.animation)
                drawn.SetSortingOrder(user.animation.GetSortingOrder());
            while (shieldClip.IsPlaying && shieldClip.currentFrame < kFlyFrame)
                yield return null;
            Lerpwork.To(shieldObject.transform, kFlightFrames * shieldClip.FrameDuration,
                        new LerpworkParams().Prop("position", target.transform.position).Ease(kFlightEase));
            while (shieldClip.IsPlaying)
                yield return null;
            ShieldGuard guard = target.GetComponent<ShieldGuard>();
            if (!guard)
                guard = target.gameObject.AddComponent<ShieldGuard>();
            guard.StartWith(shieldObject, user);
            shieldHandedOver = true;
            while (cast && cast.IsPlaying)
                yield return null;
        }

        // A shield that never reached its target goes back to the pool; one handed over stays with it.
        protected override void OnFinish()
        {
            if (shieldObject && !shieldHandedOver)
                ObjectPool.DespawnStatic(shieldObject, false);
            shieldObject = null;
        }
    }
}
