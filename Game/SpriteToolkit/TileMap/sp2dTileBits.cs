namespace SpriteToolkit
{
    // A tile value: the sprite id in bits 0-23 and orientation flags above; -1 is an empty cell.
    // Bits 27-31 mean nothing and are kept as stored.
    public static class sp2dTileBits
    {
        public const int Empty = -1;
        public const int FlipHorizontal = 0x01000000;
        public const int FlipVertical = 0x02000000;
        public const int Rotate90 = 0x04000000;
        public const int SpriteIdMask = 0x00FFFFFF;
        public const int FlagMask = unchecked((int)0xFF000000);
    }
}
