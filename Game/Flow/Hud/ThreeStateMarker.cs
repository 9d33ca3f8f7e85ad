using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // A battle marker with three looks: idle (0), active (1) and spent (2). Only Reset goes back to idle.
    public class ThreeStateMarker : MonoBehaviour
    {
        public const string kActiveSprite = "marker_active";
        public const string kSpentSprite = "marker_spent";
        public const string kIdleState = "Idle";
        public const string kActiveState = "Selected";
        public const string kSpentState = "Spent";

        public Animator animator;
        public sp2dBaseSprite sprite;
        public sp2dUIItem item;
        public Behaviour input;
        public int state;

        void Awake()
        {
            if (!animator)
                animator = GetComponent<Animator>();
            if (!sprite)
                sprite = GetComponent<sp2dBaseSprite>();
            if (!item)
                item = GetComponent<sp2dUIItem>();
        }

        // Kept for the prefab's own message; it changes nothing.
        void OnBecameVisible() { }

        public int GetState() { return state; }

        void PlayState(string name)
        {
            if (animator && animator.runtimeAnimatorController)
                animator.Play(name);
        }

        public void Reset()
        {
            PlayState(kIdleState);
            state = 0;
        }

        public void SetState(int value)
        {
            if (value == state)
                return;
            state = value;
            if (value == 1)
            {
                if (sprite)
                    sprite.SetSpriteByName(kActiveSprite);
                PlayState(kActiveState);
                if (input)
                    input.enabled = true;
            }
            else if (value == 2)
            {
                if (sprite)
                    sprite.SetSpriteByName(kSpentSprite);
                PlayState(kSpentState);
                if (input)
                    input.enabled = false;
            }
        }
    }
}
