using System;

// The axes a path plug-in locks: of every path point's position, or of its orientation.
[Flags]
public enum PathAxis
{
    None = 0,
    X = 2,
    Y = 4,
    Z = 8,
}
