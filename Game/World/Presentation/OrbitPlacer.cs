using NorvoEngine;

namespace World
{
    // Places its object on a circle: angle 0 straight above the centre, growing clockwise, in degrees, at
    // whole units. "angle" and "radius" are tweenable; z is kept.
    public class OrbitPlacer : MonoBehaviour
    {
        public const string kAngleProperty = "angle";
        public const string kRadiusProperty = "radius";
        const float kRadiansPerDegree = 0.017453292f;

        public Vector3 centre;
        float orbitRadius;
        float orbitAngle;

        public float angle
        {
            get { return orbitAngle; }
            set { SetAngle(value); }
        }

        public float radius
        {
            get { return orbitRadius; }
            set
            {
                orbitRadius = value;
                Apply();
            }
        }

        public void Place(Vector3 centre, float radius, float angle)
        {
            this.centre = centre;
            orbitRadius = radius;
            orbitAngle = angle;
            Apply();
        }

        public void SetAngle(float value)
        {
            orbitAngle = value;
            Apply();
        }

        public float GetAngle() { return orbitAngle; }

        void Apply()
        {
            float radians = orbitAngle * kRadiansPerDegree;
            Vector3 position = transform.position;
            position.x = centre.x + Mathf.Round(Mathf.Sin(radians) * orbitRadius);
            position.y = centre.y + Mathf.Round(Mathf.Cos(radians) * orbitRadius);
            transform.position = position;
        }
    }
}
