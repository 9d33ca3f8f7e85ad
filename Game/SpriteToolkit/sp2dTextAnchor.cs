namespace SpriteToolkit
{
    // Where a text mesh's text sits around its origin: row x 3 + column, rows upper, middle, lower and
    // columns left, centre, right.
    public static class sp2dTextAnchor
    {
        public const int UpperLeft = 0;
        public const int UpperCenter = 1;
        public const int UpperRight = 2;
        public const int MiddleLeft = 3;
        public const int MiddleCenter = 4;
        public const int MiddleRight = 5;
        public const int LowerLeft = 6;
        public const int LowerCenter = 7;
        public const int LowerRight = 8;
    }
}
