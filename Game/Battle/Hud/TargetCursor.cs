using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // A cursor that roves over the battlefield on a looping figure (inside ±amplitudeX × ±amplitudeY)
    // while running, remembering the targetable enemy under it and showing the locked sprite over one.
    // Its sequence stops it and reads GetTarget. Each use starts idle with no target (OnEnable).
    public class TargetCursor : MonoBehaviour
    {
        public const string kIdleSprite = "cursor_idle";
        public const string kLockedSprite = "cursor_locked";
        public const string kStopState = "Stop";

        public sp2dBaseSprite sprite;
        public Animator animator;
        public Transform mover;
        public BattleCharacter target;
        public float detectRadius = 10f;
        public float frequencyX = 1.3f; // radians per second of scaled game time
        public float frequencyY = 3.6f;
        public float amplitudeX = 100f;
        public float amplitudeY = 70f;
        public float spinStep; // degrees per frame, taken back off the mover so the sprite keeps its facing
        public bool running;

        void Awake()
        {
            if (sprite)
                mover = sprite.transform;
        }

        void OnEnable()
        {
            if (sprite)
                sprite.SetSpriteByName(kIdleSprite);
            target = null;
        }

        public void Run()
        {
            if (!running)
                running = true;
        }

        public void Stop()
        {
            if (!running)
                return;
            running = false;
            if (animator)
                animator.Play(kStopState);
        }

        public void SetRunning(bool value) { running = value; }

        public BattleCharacter GetTarget() { return target; }

        void Update()
        {
            if (!running || !mover)
                return;
            float t = Time.time;
            mover.localPosition = new Vector3(Mathf.Sin(t * frequencyX) * amplitudeX, Mathf.Sin(t * frequencyY) * amplitudeY,
                                              mover.localPosition.z);
            if (spinStep != 0f)
            {
                transform.localRotation *= Quaternion.Euler(0f, 0f, spinStep);
                mover.localRotation *= Quaternion.Euler(0f, 0f, -spinStep);
            }
            BattleCharacter candidate = null;
            int count;
            Collider2D[] found = CharacterOverlap.At(mover.position, detectRadius, out count);
            for (int i = 0; i < count; ++i)
            {
                BattleCharacter character = CharacterOverlap.CharacterOf(found[i]);
                if (character && character.IsTargetable())
                {
                    candidate = character;
                    break;
                }
            }
            if (candidate && candidate != target)
            {
                target = candidate;
                if (sprite)
                    sprite.SetSpriteByName(kLockedSprite);
            }
            else if (!candidate && target)
            {
                target = null;
                if (sprite)
                    sprite.SetSpriteByName(kIdleSprite);
            }
        }
    }
}
