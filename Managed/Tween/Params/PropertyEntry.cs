// One member request of a parameter set. The end value is a boxed value, a text or a ready plug-in.
public class PropertyEntry
{
    public readonly string propertyName;
    public readonly object endValue;
    // The end value is an offset from the start value.
    public readonly bool isRelative;

    public PropertyEntry(string propertyName, object endValue, bool isRelative)
    {
        this.propertyName = propertyName;
        this.endValue = endValue;
        this.isRelative = isRelative;
    }
}
