// The built-in rule deciding which typed characters enter a text entry field.
namespace NorvoEngine.UI
{
    public enum EntryCharFilter
    {
        NoFilter = 0,
        IntegerFilter = 1,
        DecimalFilter = 2,
        AlphanumericFilter = 3,
        NameFilter = 4,
        EmailFilter = 5,
    }
}
