// What one entry on a sequence's time line holds.
public enum LerpworkSequenceItemKind
{
    Interval = 0,
    Tween = 1,
    Callback = 2,
}
