using NorvoEngine;

namespace Persistence
{
    // Pushes its rigid body along x by the horizontal input axis.
    public class AxisForce : MonoBehaviour
    {
        public const string AxisName = "Horizontal";

        public float speed = 10.0f;
        public float axisValue;

        void Update() { axisValue = Input.GetAxis(AxisName); }

        void FixedUpdate()
        {
            if (axisValue == 0.0f)
                return;
            Rigidbody body = GetComponent<Rigidbody>();
            if (body != null)
                body.AddForce(new Vector3(axisValue * speed, 0.0f, 0.0f));
        }
    }
}
