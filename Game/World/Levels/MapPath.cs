using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // The dotted path between two map nodes: shown once its start is open, faint while its end is not.
    public class MapPath : MonoBehaviour
    {
        public const float kFaintAlpha = 0.4f;

        public List<sp2dBaseSprite> dots = new List<sp2dBaseSprite>();
        public MapLevelNode fromNode;
        public MapLevelNode toNode;

        void OnEnable() { Refresh(); }

        static bool IsOpen(MapLevelNode node)
        {
            return GameProgress.GetInstance().HasLevel(node.level) && !node.IsLocked();
        }

        public void Refresh()
        {
            if (!fromNode || !toNode)
                return;
            bool shown = IsOpen(fromNode);
            float alpha = IsOpen(toNode) ? 1f : kFaintAlpha;
            foreach (sp2dBaseSprite dot in dots)
            {
                if (!dot)
                    continue;
                dot.gameObject.SetActive(shown);
                if (!shown)
                    continue;
                Color c = dot.GetColor();
                dot.SetColor(new Color(c.r, c.g, c.b, alpha));
            }
        }
    }
}
