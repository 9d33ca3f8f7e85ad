namespace Battle
{
    // A further kind of item that the inventory and world code tell apart by class.
    public class ItemVariant : Item
    {
        public int variant;
    }
}
