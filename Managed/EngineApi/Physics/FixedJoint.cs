namespace NorvoEngine
{
    // Locks its body to the connected body (or the world); everything it has is Joint's.
    public sealed class FixedJoint : Joint
    {
        public FixedJoint() { }
    }
}
