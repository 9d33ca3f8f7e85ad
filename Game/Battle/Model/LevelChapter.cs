namespace Battle
{
    // The story chapters a level belongs to.
    public enum LevelChapter
    {
        Prologue = 0,
        ChapterOne = 1,
        ChapterTwo = 2,
        ChapterThree = 3,
        Epilogue = 4,
    }
}
