using NorvoEngine;

namespace World
{
    // A round gauge showing an angle of 0 to 360 degrees with two half-circle sprites turned about the
    // view axis: the first half covers 0 to 180, the second 180 to 360. "angle" is tweenable.
    public class RadialFill : MonoBehaviour
    {
        public const string kAngleProperty = "angle";

        public Transform firstHalf;
        public Transform secondHalf;
        float shownAngle;

        public float angle
        {
            get { return shownAngle; }
            set { SetAngle(value); }
        }

        // Values above 360 wrap (floating remainder); below 0 they show nothing.
        public void SetAngle(float value)
        {
            shownAngle = value > 360f ? value % 360f : Mathf.Max(0f, value);
            if (firstHalf)
                firstHalf.localRotation = Quaternion.Euler(0f, 0f, -Mathf.Min(shownAngle, 180f));
            if (secondHalf)
            {
                secondHalf.gameObject.SetActive(shownAngle > 180f);
                secondHalf.localRotation = Quaternion.Euler(0f, 0f, -(shownAngle - 180f));
            }
        }

        public float GetAngle() { return shownAngle; }
    }
}
