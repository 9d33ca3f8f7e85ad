using NorvoEngine;

namespace Flow
{
    // One row of the health bar's style table: which sprite set, the frame's margins beyond the bar (world
    // units), the fill sprite's native height, the fill sprite's name (null: the prefab's) and the trail
    // colour.
    public struct HealthBarStyle
    {
        public bool secondSet;
        public float marginX, marginY, fillHeight;
        public string fillSprite;
        public Color trailColor;

        public HealthBarStyle(bool secondSet, float marginX, float marginY, float fillHeight, string fillSprite,
                              Color trailColor)
        {
            this.secondSet = secondSet;
            this.marginX = marginX;
            this.marginY = marginY;
            this.fillHeight = fillHeight;
            this.fillSprite = fillSprite;
            this.trailColor = trailColor;
        }

        public static readonly HealthBarStyle[] kStyles = {
            new HealthBarStyle(false, 6, 5, 9, "health_bar_fill", new Color(1, 0, 0, 1)),
            new HealthBarStyle(false, 6, 5, 9, "health_bar_fill_alt", new Color(1, 0, 0, 1)),
            new HealthBarStyle(true, 10, 10, 10, null, new Color(1, 0.921568632f, 0.0156862754f, 1)),
        };
    }
}
