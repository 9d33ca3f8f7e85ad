using NorvoEngine;

namespace Battle
{
    // Everything the party can own. Only listed items count in the catalogue.
    public class Item : ScriptableObject
    {
        public string title = "";
        public string iconName = "";
        public string descriptionKey = "";
        public string nameKey = ""; // the localised name, in the items table
        public int basePrice; // currency units for one
        public int id;
        public bool listed = true;
        // Read by the world's inventory code.
        public string textA = "";
        public string textB = "";
        public string textC = "";
        public string textD = "";
        public int valueA = -1;
        public int valueB = -1;
    }
}
