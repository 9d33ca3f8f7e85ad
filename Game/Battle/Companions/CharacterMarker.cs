using NorvoEngine;

namespace Battle
{
    // A character's marker of the battle HUD: three flags the HUD reads (a new battle sets the second
    // and third) and the marker's variant, the look a spawn picks for the character (0 plain, 1 a
    // higher-grade level, 2 a character configured to stand out). Refresh shows the variant's object
    // and hides the others; a variant without an object shows none.
    public class CharacterMarker : MonoBehaviour
    {
        public bool flagA;
        public bool flagB;
        public bool flagC;
        public GameObject[] variantObjects = new GameObject[0];
        public int variant;

        public void ResetForBattle()
        {
            flagB = true;
            flagC = true;
        }

        public void SetVariant(int value) { variant = value; }

        public void Refresh()
        {
            for (int i = 0; i < variantObjects.Length; i++)
                if (variantObjects[i])
                    variantObjects[i].SetActive(i == variant);
        }
    }
}
