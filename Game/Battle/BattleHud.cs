using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // The battle HUD. For now its party-point meter: a maximum, a value, and added amounts that the meter
    // animates in (the HUD's own issue draws them); and its hiding at the battle's end.
    public class BattleHud : MonoBehaviour
    {
        public sp2dTextMesh meterText;
        // The character and target badges shown now, which the HUD sorts with the characters.
        public readonly List<World.Sortable> registeredSortables = new List<World.Sortable>();
        int meterMaximum;
        int meterValue;
        int lastAdded;

        public int GetMeterMaximum() { return meterMaximum; }
        public int GetMeterValue() { return meterValue; }
        public int GetLastAdded() { return lastAdded; }

        public void SetMeterMaximum(int maximum)
        {
            meterMaximum = maximum;
            SetMeterValue(meterValue);
        }

        public void SetMeterValue(int value)
        {
            meterValue = Mathf.Clamp(value, 0, Mathf.Max(0, meterMaximum));
            if (meterText)
                meterText.SetText(meterValue.ToString());
        }

        public void AddToMeter(int amount)
        {
            lastAdded = amount;
            SetMeterValue(meterValue + amount);
        }

        public void Hide() { gameObject.SetActive(false); }
    }
}
