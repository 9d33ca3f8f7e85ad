using System;

namespace SpriteToolkit
{
    static class sp2dIndexCheck
    {
        // The index, or IndexOutOfRangeException naming it when it is not in [0, length).
        public static int Checked(int index, int length)
        {
            if (index < 0 || index >= length)
                throw new IndexOutOfRangeException("index " + index + " outside an array of " + length);
            return index;
        }
    }
}
