namespace NorvoEngine
{
    public enum RotationDriveMode
    {
        XAndYZ = 0, // a twist drive and a swing drive
        Slerp = 1,
    }
}
