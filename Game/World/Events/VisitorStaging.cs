using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // The placement and the appearance the visitor and gift scenes share.
    static class VisitorStaging
    {
        public const string kAppearClip = "Appear";
        public const string kColorProperty = "tintColor";
        public const int kAppearFadeFrame = 32; // the appear clip's frame where the visitor's colour settles
        const float kAppearFadeSeconds = 0.6f;

        // The visitor spawned from the pool under the room, inactive, facing the spawn point's way; look is
        // its animation controller (null without a visitor).
        public static MovementControls Place(CharacterSpawnPoint spawnPoint, Room room, string owner,
                                             out CharacterAnimationController look)
        {
            MovementControls visitor = Place(spawnPoint, room, owner);
            look = AnimationOf(visitor);
            return visitor;
        }

        static MovementControls Place(CharacterSpawnPoint spawnPoint, Room room, string owner)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            if (!spawnPoint || !spawnPoint.prefab || !pool)
            {
                Debug.LogError(owner + ": no spawn point with a prefab, or no object pool");
                return null;
            }
            MovementControls visitor = pool.SpawnAs<MovementControls>(spawnPoint.prefab.name, false);
            if (!visitor)
                return null;
            if (room)
                visitor.transform.parent = room.transform;
            if (visitor.facing)
            {
                // A pooled visitor wakes on its first activation, which would face it the prefab's way.
                visitor.facing.initialDirection = spawnPoint.direction;
                visitor.facing.SetFacing(spawnPoint.direction);
            }
            visitor.transform.position = spawnPoint.transform.position;
            return visitor;
        }

        // A scene's spawn point goes with the scene's event.
        public static void RemoveSpawnPoint(CharacterSpawnPoint spawnPoint)
        {
            if (spawnPoint)
                Object.Destroy(spawnPoint.gameObject);
        }

        static CharacterAnimationController AnimationOf(MovementControls visitor)
        {
            return visitor ? visitor.animation as CharacterAnimationController : null;
        }

        // The clip active when the wait starts: once a one-shot clip ends the controller returns to its
        // looping default clip, which would never be idle. A clip shorter than the frame holds the scene.
        public static IEnumerator WaitForFrame(CharacterAnimationController look, int frame)
        {
            CharacterAnimation playing = look ? look.GetActiveAnimation() : null;
            while (playing && playing.currentFrame < frame)
                yield return null;
        }

        public static IEnumerator WaitWhileBusy(CharacterAnimationController look)
        {
            CharacterAnimation playing = look ? look.GetActiveAnimation() : null;
            while (playing && playing.IsPlaying)
                yield return null;
        }

        public static void SetColor(CharacterAnimationController look, Color color)
        {
            var tinted = look as TintableAnimationController;
            if (tinted)
                tinted.SetTintColor(color);
        }

        public static LerpworkTweener TweenColor(CharacterAnimationController look, Color to, float seconds, int ease)
        {
            var tinted = look as TintableAnimationController;
            return tinted ? Lerpwork.To(tinted, seconds, new LerpworkParams().Prop(kColorProperty, to).Ease((EaseKind)ease))
                          : null;
        }

        // Shows the visitor in its appear clip, then plays the scene before.
        public static IEnumerator Appear(MonoBehaviour host, MovementControls visitor, CharacterAnimationController look,
                                         AudioClip appearSound, Conversation sceneBefore)
        {
            if (visitor)
                visitor.gameObject.SetActive(true);
            if (look)
                look.Play(kAppearClip, false, true, false);
            SoundManager sounds = SoundManager.GetInstance();
            if (appearSound && sounds)
                sounds.PlayClip(appearSound, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            SetColor(look, Color.white);
            yield return host.StartCoroutine(WaitForFrame(look, kAppearFadeFrame));
            TweenColor(look, new Color(1f, 1f, 1f, 1f), kAppearFadeSeconds, 1);
            yield return host.StartCoroutine(WaitWhileBusy(look));
            if (sceneBefore != null)
                yield return host.StartCoroutine(ConversationPlayer.Play(sceneBefore));
        }
    }
}
