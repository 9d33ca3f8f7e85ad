using System.Collections;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // Moves a character's object as timed sequences: walks with a looping footstep, steps, dashes in step
    // with the dash clip's frames, straight moves over a time. The sequences do nothing until started
    // (on any behaviour). At most one walk started through MoveTo runs: a new one stops the old one where
    // it is, footstep loop included. Dashes and MoveOver are not tracked.
    public class MovementControls : MonoBehaviour
    {
        // Clip names of the characters' animations.
        public const string kWalkClip = "Walk";
        public const string kWalkUpClip = "WalkUp";
        public const string kWalkDownClip = "WalkDown";
        public const string kDashClip = "Dash";
        public const string kReturnClip = "DashBack";

        public AudioClip footstepSound;
        public AudioClip dashSound;
        public new CompAnimationController animation;
        public CharacterFacing facing;
        IEnumerator walkSequence;
        AudioSource footstepSource;
        public float walkSpeed = 130f; // world units per second
        public int dashStartFrame, dashEndFrame;
        public int returnStartFrame, returnEndFrame;

        void Awake()
        {
            if (!animation)
                animation = GetComponent<CompAnimationController>();
            if (!facing)
                facing = GetComponent<CharacterFacing>();
        }

        public bool IsWalking() { return walkSequence != null; }

        public IEnumerator MoveTo(Vector3 target)
        {
            StopMovement();
            IEnumerator walk = Walk(target);
            walkSequence = walk;
            StartCoroutine(walk);
            while (walkSequence == walk)
                yield return null;
        }

        public IEnumerator MoveToAndFace(Vector3 target, Direction d)
        {
            yield return StartCoroutine(MoveTo(target));
            if (facing)
                facing.SetFacing(d);
        }

        public IEnumerator StepForward(float distance)
        {
            Direction d = facing ? facing.direction : Direction.None;
            yield return StartCoroutine(MoveTo(transform.position + Offset(d, distance)));
        }

        public IEnumerator DashInDirection(Direction d, float distance, bool faceTarget)
        {
            yield return StartCoroutine(RunTo(transform.position + Offset(d, distance), faceTarget, true, 1f));
        }

        public void StopMovement()
        {
            if (walkSequence == null)
                return;
            StopCoroutine(walkSequence);
            StopFootsteps();
            walkSequence = null;
        }

        // The x-y distance: depth does not count.
        public float GetTravelTime(Vector3 target)
        {
            Vector3 own = transform.position;
            float dx = target.x - own.x, dy = target.y - own.y;
            return Mathf.Sqrt(dx * dx + dy * dy) / walkSpeed;
        }

        static Vector3 Offset(Direction d, float distance)
        {
            switch (d)
            {
            case Direction.Up: return new Vector3(0f, distance, 0f);
            case Direction.Right: return new Vector3(distance, 0f, 0f);
            case Direction.Down: return new Vector3(0f, -distance, 0f);
            case Direction.Left: return new Vector3(-distance, 0f, 0f);
            }
            return Vector3.zero;
        }

        void PlayClip(string clip)
        {
            if (animation)
                animation.Play(clip, false, true, false);
        }

        bool HasClip(string clip) { return animation && animation.HasClip(clip); }

        void StopFootsteps()
        {
            if (footstepSource)
                SoundManager.GetInstance().StopSource(footstepSource);
            footstepSource = null;
        }

        IEnumerator Walk(Vector3 target)
        {
            Vector3 start = transform.position;
            float startTime = Time.time;
            float distance = Vector3.Distance(start, target);
            if (facing)
            {
                facing.FaceTowards(target);
                Direction d = facing.direction;
                string vertical = d == Direction.Up ? kWalkUpClip : d == Direction.Down ? kWalkDownClip : null;
                if (vertical != null && HasClip(vertical))
                    PlayClip(vertical);
                else
                {
                    if (vertical != null)
                        facing.FaceTowardsX(target);
                    PlayClip(kWalkClip);
                }
            }
            else
                PlayClip(kWalkClip);
            if (footstepSound)
                footstepSource = SoundManager.GetInstance().PlayClip(footstepSound, 1f, true, 0f, 128,
                                                                     SoundManager.EffectsGroup);
            while (transform.position != target)
            {
                float t = distance > 0f ? (Time.time - startTime) * walkSpeed / distance : 1f;
                transform.position = start + (target - start) * Mathf.Clamp01(t);
                yield return null;
            }
            StopFootsteps();
            if (animation)
                animation.PlayDefault(true);
            walkSequence = null;
        }

        public IEnumerator RunTo(Vector3 target, bool faceTarget, bool playSound, float speedFactor)
        {
            if (faceTarget && facing)
                facing.FaceTowards(target);
            if (playSound && dashSound)
                SoundManager.GetInstance().PlayClip(dashSound, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            int startFrame = dashStartFrame, endFrame = dashEndFrame;
            if (faceTarget || !HasClip(kReturnClip))
                PlayClip(kDashClip);
            else
                PlayClip(kReturnClip);
            if (!faceTarget)
            {
                startFrame = returnStartFrame;
                endFrame = returnEndFrame;
            }
            CompClipEntry current = animation ? animation.CurrentClip : null;
            CompositeAnimation playing = current != null ? current.animation : null;
            if (!playing)
            {
                // Without a dash clip the move still happens, at once.
                transform.position = target;
                yield break;
            }
            playing.SetSpeed(speedFactor);
            while (playing.currentFrame < startFrame)
                yield return null;
            float duration = (endFrame - startFrame) * playing.FrameDuration / speedFactor;
            yield return StartCoroutine(MoveOver(target, duration));
            while (playing.IsPlaying)
                yield return null;
            playing.SetSpeed(1f);
        }

        // A duration of 0 or less arrives at once.
        public IEnumerator MoveOver(Vector3 target, float duration)
        {
            Vector3 start = transform.position;
            float startTime = Time.time;
            while (transform.position != target)
            {
                float t = duration > 0f ? (Time.time - startTime) / duration : 1f;
                transform.position = start + (target - start) * Mathf.Clamp01(t);
                yield return null;
            }
        }
    }
}
