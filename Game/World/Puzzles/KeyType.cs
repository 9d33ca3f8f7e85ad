namespace World
{
    // The kinds of key the party finds in a level; each opens the locks and doors of its kind.
    public enum KeyType
    {
        Bronze = 0,
        Silver = 1,
        Gold = 2,
        Crystal = 3,
    }
}
