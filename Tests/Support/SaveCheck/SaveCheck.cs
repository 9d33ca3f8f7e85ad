// Reads save streams (the save file, the cloud document) with the game's own reader and prints the
// counter each holds: "<path> <counter>", or "<path> damaged: <reason>" with exit code 1.
using System;
using System.IO;
using Persistence;

static class SaveCheck
{
    static int Main(string[] paths)
    {
        int failures = 0;
        foreach (string path in paths)
        {
            string error;
            GameData data = SaveFormat.Read(File.ReadAllBytes(path), out error);
            if (data == null)
            {
                Console.WriteLine(path + " damaged: " + error);
                ++failures;
                continue;
            }
            Console.WriteLine(path + " " + data.GetInt(SaveNames.CounterKey, 0));
        }
        return failures;
    }
}
