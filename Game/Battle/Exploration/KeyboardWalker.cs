using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // Walks a character sprite with the arrow keys (space runs), for trying a character's clips. The
    // keys are read every frame; the 2D body's velocity and the clip are set every physics step. Speeds
    // in world units per second.
    public class KeyboardWalker : MonoBehaviour
    {
        const int kDownArrow = 274, kUpArrow = 273, kLeftArrow = 276, kRightArrow = 275, kSpace = 32;
        public const string kIdlePrefix = "idle_";
        public const string kWalkPrefix = "walk_";
        public const string kRunPrefix = "run_";

        public sp2dSpriteAnimator animator;
        public float walkSpeed = 46f;
        public float runSpeed = 92f;
        public bool running;
        public Direction direction;
        public float speed;
        public bool downHeld, upHeld, leftHeld, rightHeld, runHeld;
        string clipName = "";

        public string GetClipName() { return clipName; }

        public static string DirectionName(Direction d)
        {
            switch (d)
            {
            case Direction.Up: return "up";
            case Direction.Right: return "right";
            case Direction.Left: return "left";
            default: return "down";
            }
        }

        void Start()
        {
            direction = Direction.Down;
            speed = walkSpeed;
        }

        void Update()
        {
            downHeld = Input.GetKey(kDownArrow);
            upHeld = Input.GetKey(kUpArrow);
            leftHeld = Input.GetKey(kLeftArrow);
            rightHeld = Input.GetKey(kRightArrow);
            runHeld = Input.GetKey(kSpace);
            running = runHeld;
        }

        void FixedUpdate()
        {
            speed = running ? runSpeed : walkSpeed;
            float x = (rightHeld ? speed : 0f) - (leftHeld ? speed : 0f);
            float y = (upHeld ? speed : 0f) - (downHeld ? speed : 0f);
            SetVelocity(new Vector2(x, y));
            string prefix;
            if (x == 0f && y == 0f)
                prefix = kIdlePrefix;
            else
            {
                // Horizontal movement decides the facing when both axes move.
                if (x > 0f)
                    direction = Direction.Right;
                else if (x < 0f)
                    direction = Direction.Left;
                else
                    direction = y > 0f ? Direction.Up : Direction.Down;
                prefix = running ? kRunPrefix : kWalkPrefix;
            }
            clipName = prefix + DirectionName(direction);
            if (animator && !animator.IsPlaying(clipName))
                animator.Play(clipName);
        }

        // The walker's stop.
        void OnDisable() { SetVelocity(Vector2.zero); }

        void SetVelocity(Vector2 velocity)
        {
            Rigidbody2D body = GetComponent<Rigidbody2D>();
            if (body)
                body.velocity = velocity;
        }
    }
}
