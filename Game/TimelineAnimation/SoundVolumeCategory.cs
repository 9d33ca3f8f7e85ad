namespace TimelineAnimation
{
    // Which level of SoundVolumeSettings scales an ambient sound: 0 the second level, 1 the third, any
    // other value the first.
    public enum SoundVolumeCategory
    {
        Ambience = 0,
        Effects = 1,
        Master = 2,
    }
}
