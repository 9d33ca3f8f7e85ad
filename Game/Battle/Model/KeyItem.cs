using World;

namespace Battle
{
    // An item that stands for keys of one kind: taking it adds keys of that kind instead of an item.
    public class KeyItem : Item
    {
        public KeyType keyType;
    }
}
