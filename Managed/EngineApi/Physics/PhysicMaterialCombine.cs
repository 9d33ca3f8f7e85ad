namespace NorvoEngine
{
    // How two touching materials combine their friction or bounce.
    public enum PhysicMaterialCombine
    {
        Average = 0,
        Multiply = 1,
        Minimum = 2,
        Maximum = 3,
    }
}
