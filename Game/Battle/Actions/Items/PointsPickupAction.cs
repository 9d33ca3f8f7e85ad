using System.Collections;
using NorvoEngine;

namespace Battle
{
    // Adds party points without the user's gesture (neither the use nor the close): an icon leaves the
    // action's own place for the HUD's meter; nothing in the world.
    public class PointsPickupAction : ItemAction
    {
        const int kIconLayer = 9;
        const float kFlightSeconds = 0.5f;

        public int points = 1;

        public override IEnumerator Perform() { return controller ? Add() : Nothing(); }

        static IEnumerator Nothing() { yield break; }

        IEnumerator Add()
        {
            Vector3 meter;
            int order;
            if (SpawnIcon())
            {
                icon.gameObject.layer = kIconLayer;
                icon.transform.position = transform.position;
                icon.gameObject.SetActive(true);
                Vector3 to = FindPartyPointMeter(out meter, out order) ? meter : transform.position;
                IEnumerator flight = FlyIcon(to, kFlightSeconds, EaseKind.SineIn);
                while (flight.MoveNext())
                    yield return flight.Current;
            }
            controller.AddPartyPoints(points);
        }
    }
}
