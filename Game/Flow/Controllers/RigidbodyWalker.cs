using NorvoEngine;

namespace Flow
{
    // Walks a physics body over its ground collider by the keyboard axes on the desktop or the move stick
    // on handhelds, turns it by the horizontal mouse axis or the look stick, lets it jump, and pulls it
    // down with its own gravity instead of the world's. It steers, jumps and turns only while it touches
    // its ground collider.
    [RequireComponent(typeof(Rigidbody))]
    public class RigidbodyWalker : MonoBehaviour
    {
        public OnScreenStick moveStick;
        public OnScreenStick lookStick;
        public Collider groundCollider;
        // World units per second.
        public float speed = 10f;
        // Downward acceleration, world units per second squared.
        public float gravity = 10f;
        // Per physics step and horizontal axis, world units per second.
        public float maxVelocityChange = 10f;
        public bool canJump = true;
        // World units.
        public float jumpHeight = 2f;
        // Degrees per unit of input per step.
        public float turnSpeed = 15f;

        bool grounded;
        bool desktopInput;
        float mass;
        Vector3 gravityForce;
        Vector3 targetVelocity;
        Rigidbody body;

        public bool IsGrounded() { return grounded; }

        void Start()
        {
            body = GetComponent<Rigidbody>();
            body.freezeRotation = true;
            body.useGravity = false;
            mass = body.mass;
            gravityForce = new Vector3(0f, -gravity * mass, 0f);
            targetVelocity = Vector3.zero;
            desktopInput = SampleControllerInput.UsesDesktopInput();
        }

        void FixedUpdate()
        {
            if (!body)
                return;
            if (grounded)
                Steer();
            body.AddForce(gravityForce, ForceMode.Force);
        }

        void Steer()
        {
            Vector2 move = desktopInput ? new Vector2(Input.GetAxis(SampleControllerInput.kHorizontal),
                                                      Input.GetAxis(SampleControllerInput.kVertical))
                                        : SampleControllerInput.Deflection(moveStick);
            targetVelocity = transform.TransformDirection(new Vector3(move.x, 0f, move.y)) * speed;
            // The jump keeps the velocity read here, before this step's change: its horizontal speed is
            // the previous one.
            Vector3 velocity = body.velocity;
            Vector3 change = targetVelocity - velocity;
            change.x = Mathf.Clamp(change.x, -maxVelocityChange, maxVelocityChange);
            change.z = Mathf.Clamp(change.z, -maxVelocityChange, maxVelocityChange);
            change.y = 0f;
            body.AddForce(change, ForceMode.VelocityChange);
            if (canJump && Input.GetButton(SampleControllerInput.kJump))
                body.velocity = new Vector3(velocity.x, Mathf.Sqrt(2f * jumpHeight * gravity), velocity.z);
            float turn = desktopInput ? Input.GetAxis(SampleControllerInput.kMouseX)
                                      : SampleControllerInput.Deflection(lookStick).x;
            transform.Rotate(0f, turn * turnSpeed, 0f);
        }

        // Grounded on every contact frame with the ground collider, not only the first.
        void OnCollisionStay(Collision collision) { TouchGround(collision, true); }
        void OnCollisionEnter(Collision collision) { TouchGround(collision, true); }
        void OnCollisionExit(Collision collision) { TouchGround(collision, false); }

        void TouchGround(Collision collision, bool touching)
        {
            if (collision != null && groundCollider && collision.collider == groundCollider)
                grounded = touching;
        }
    }
}
