using System.Collections;
using NorvoEngine;

namespace Battle
{
    // Adds party points in battle once the icon has reached the HUD's meter; nothing in the world.
    public class PartyPointItemAction : ItemAction
    {
        const float kFlightSeconds = 0.25f;
        const EaseKind kFlightEase = (EaseKind)19;
        const float kAfterAdd = 1f;

        public int points = 2;

        public override IEnumerator Perform() { return Run(controller ? Add() : null); }

        IEnumerator Add()
        {
            Vector3 meter;
            int order;
            if (icon && FindPartyPointMeter(out meter, out order))
            {
                Renderer drawn = icon.GetComponent<Renderer>();
                if (drawn)
                    drawn.sortingOrder = order + 1;
                IEnumerator flight = FlyIcon(meter, kFlightSeconds, kFlightEase);
                while (flight.MoveNext())
                    yield return flight.Current;
            }
            else if (icon)
            {
                icon.gameObject.SetActive(false);
            }
            controller.AddPartyPoints(points);
            yield return new WaitForSeconds(kAfterAdd);
        }
    }
}
