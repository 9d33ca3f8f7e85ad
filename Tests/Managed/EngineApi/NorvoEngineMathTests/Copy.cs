namespace NorvoTests
{
    // A second value equal to the first, so a test can compare a value with itself.
    static class Copy
    {
        public static T Of<T>(T value) { return value; }
    }
}
