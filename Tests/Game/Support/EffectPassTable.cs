using System.Collections.Generic;

namespace NorvoTests
{
    // Pass lists for test shaders: count passes that all write the fallback except those named.
    static class PassTable
    {
        public static string[] Of(int count, string fallback, params object[] numbered)
        {
            var passes = new List<string>();
            for (int i = 0; i < count; i++)
                passes.Add(fallback);
            for (int i = 0; i + 1 < numbered.Length; i += 2)
                passes[(int)numbered[i]] = (string)numbered[i + 1];
            return passes.ToArray();
        }

        // Writes the source unchanged.
        public const string Copy = "|texture2D(_MainTex, uv)";
    }
}
