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
            if (dashRun == null || dashRun.busy)
                dashRun = new DashRun(this);
            return dashRun.Restart(target, faceTarget, playSound, speedFactor);
        }

        // A character dashes at every strike and back: one run serves every dash, started from its first
        // step each time. A run stays busy from its start until its last step, so one that a stopped record
        // left unfinished is never handed out again: a new run takes its place.
        DashRun dashRun;

        // The dash's steps: facing, sound and clip at once; the move waits for the clip's start frame, then
        // goes over the frames up to its end frame, and the dash ends with the clip.
        sealed class DashRun : StepRun
        {
            readonly MovementControls movement;
            readonly MoveOverRun move;
            Vector3 target;
            bool faceTarget, playSound;
            float speedFactor;
            int startFrame, endFrame;
            CompositeAnimation playing;

            internal DashRun(MovementControls movement)
            {
                this.movement = movement;
                move = new MoveOverRun(movement);
            }

            internal DashRun Restart(Vector3 target, bool faceTarget, bool playSound, float speedFactor)
            {
                RewindBusy();
                this.target = target;
                this.faceTarget = faceTarget;
                this.playSound = playSound;
                this.speedFactor = speedFactor;
                playing = null;
                return this;
            }

            public override bool MoveNext()
            {
                switch (step)
                {
                case 0:
                    if (!Begin())
                        return Done();
                    step = 1;
                    goto case 1;
                case 1:
                    if (playing.currentFrame < startFrame)
                    {
                        current = null;
                        return true;
                    }
                    step = 2;
                    current = movement.StartCoroutine(
                        move.Restart(target, (endFrame - startFrame) * playing.FrameDuration / speedFactor));
                    return true;
                case 2:
                    if (playing.IsPlaying)
                    {
                        current = null;
                        return true;
                    }
                    playing.SetSpeed(1f);
                    return Done();
                default:
                    return false;
                }
            }

            // The dash's start; false when there is no clip to time it by (the move is made at once).
            bool Begin()
            {
                if (faceTarget && movement.facing)
                    movement.facing.FaceTowards(target);
                if (playSound && movement.dashSound)
                    SoundManager.GetInstance().PlayClip(movement.dashSound, 1f, false, 0f, 128,
                                                        SoundManager.EffectsGroup);
                startFrame = movement.dashStartFrame;
                endFrame = movement.dashEndFrame;
                if (faceTarget || !movement.HasClip(kReturnClip))
                    movement.PlayClip(kDashClip);
                else
                    movement.PlayClip(kReturnClip);
                if (!faceTarget)
                {
                    startFrame = movement.returnStartFrame;
                    endFrame = movement.returnEndFrame;
                }
                CompClipEntry clip = movement.animation ? movement.animation.CurrentClip : null;
                playing = clip != null ? clip.animation : null;
                if (!playing)
                {
                    // Without a dash clip the move still happens, at once.
                    movement.transform.position = target;
                    return false;
                }
                playing.SetSpeed(speedFactor);
                return true;
            }

            bool Done()
            {
                step = 3;
                current = null;
                playing = null;
                busy = false;
                return false;
            }
        }

        // A duration of 0 or less arrives at once.
        public IEnumerator MoveOver(Vector3 target, float duration)
        {
            return new MoveOverRun(this).Restart(target, duration);
        }

        // A straight move from where the object stands to the target over the duration, a step a frame. A
        // dash's own is started again only after the dash saw it end.
        sealed class MoveOverRun : StepRun
        {
            readonly MovementControls movement;
            Vector3 start, target;
            float startTime, duration;

            internal MoveOverRun(MovementControls movement) { this.movement = movement; }

            internal MoveOverRun Restart(Vector3 target, float duration)
            {
                Rewind();
                this.target = target;
                this.duration = duration;
                return this;
            }

            public override bool MoveNext()
            {
                Transform moved = movement.transform;
                if (step == 0)
                {
                    step = 1;
                    start = moved.position;
                    startTime = Time.time;
                }
                else if (step != 1)
                    return false;
                if (moved.position != target)
                {
                    float t = duration > 0f ? (Time.time - startTime) / duration : 1f;
                    moved.position = start + (target - start) * Mathf.Clamp01(t);
                    current = null;
                    return true;
                }
                step = 2;
                current = null;
                return false;
            }
        }
    }
}
