namespace ImageEffects
{
    // How finely the depth-normal shade samples; the value is the index of its sampling pass.
    public enum ShadeSampleLevel
    {
        Coarse = 0,
        Medium = 1,
        Fine = 2,
    }
}
