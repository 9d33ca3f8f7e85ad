using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // The panel over a tap-platform door: the symbols of the shown platforms in their order on the door,
    // laid out by the door's platform count.
    public class PuzzleDoorSolutionPanel : MonoBehaviour
    {
        public const string kSymbolPrefix = "panel_";
        static readonly Vector2 narrowSize = new Vector2(73f, 83f); // under five platforms
        static readonly Vector2 wideSize = new Vector2(100f, 83f);

        // Shown elements (1-based) per platform count 1 to 6, and whose x element 9 takes (0: not moved).
        static readonly int[][] shownElements = {
            new[] { 1 },
            new[] { 1, 2, 7 },
            new[] { 1, 2, 5, 7, 9 },
            new[] { 1, 2, 5, 6, 7, 8, 9 },
            new[] { 1, 2, 3, 4, 5, 7, 9, 10, 11 },
            new[] { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 },
        };
        static readonly int[] element9Source = { 0, 0, 2, 2, 3, 3 };

        public sp2dNineSliceSprite background;
        public PuzzleDoor door;
        public sp2dBaseSprite element1;
        public sp2dBaseSprite element2;
        public sp2dBaseSprite element3;
        public sp2dBaseSprite element4;
        public sp2dBaseSprite element5;
        public sp2dBaseSprite element6;
        public Component element7;
        public Component element8;
        public Component element9;
        public Component element10;
        public Component element11;
        public GameObject wideExtra;
        public List<PuzzleDoorTapPlatformType> solution = new List<PuzzleDoorTapPlatformType>();

        Component Element(int number)
        {
            switch (number)
            {
            case 1: return element1;
            case 2: return element2;
            case 3: return element3;
            case 4: return element4;
            case 5: return element5;
            case 6: return element6;
            case 7: return element7;
            case 8: return element8;
            case 9: return element9;
            case 10: return element10;
            case 11: return element11;
            default: return null;
            }
        }

        public void Refresh()
        {
            solution.Clear();
            int count = door ? door.platformCount : 0;
            if (door)
                foreach (PuzzleDoorTapPlatform platform in door.platforms)
                    if (platform && platform.gameObject.activeSelf)
                        solution.Add(platform.platformType);
            if (count >= 1 && count <= shownElements.Length)
            {
                var shown = new List<int>(shownElements[count - 1]);
                for (int number = 1; number <= 11; number++)
                {
                    Component element = Element(number);
                    if (element)
                        element.gameObject.SetActive(shown.Contains(number));
                }
                Component source = Element(element9Source[count - 1]);
                if (source && element9)
                {
                    Vector3 at = element9.transform.localPosition;
                    at.x = source.transform.localPosition.x;
                    element9.transform.localPosition = at;
                }
            }
            ShowSymbols();
            if (background)
                background.SetDimensions(count < 5 ? narrowSize : wideSize);
            if (wideExtra)
                wideExtra.SetActive(count > 4);
        }

        // The shown symbol elements take the solution in order; hidden ones use up no symbol.
        public void ShowSymbols()
        {
            int k = 0;
            for (int number = 1; number <= 6; number++)
            {
                var element = (sp2dBaseSprite)Element(number);
                if (!element || !element.gameObject.activeSelf)
                    continue;
                if (k >= solution.Count)
                    break;
                element.SetSpriteByName(kSymbolPrefix + PuzzleDoorTapPlatform.SymbolName(solution[k]));
                PuzzleDoor1Arm.RebuildNegative(element);
                k++;
            }
        }
    }
}
