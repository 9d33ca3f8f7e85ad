using System;
using System.IO;
using NorvoEngine;

namespace Persistence
{
    // The save file: read once, written whole through a temporary in the same folder that is flushed to
    // disk and renamed over the file, so a crash or a full disk leaves the old file or the new, never a
    // torn one. A file that does not read is copied aside before anything may replace it.
    public partial class SaveUtility
    {
        static void Load()
        {
            string folder = dataFolder ?? Application.persistentDataPath;
            saveFilePath = folder + "/" + saveFileName;
            if (File.Exists(saveFilePath))
            {
                Debug.Log("SaveUtility: reading the save file " + saveFilePath);
                string error;
                GameData read = ReadFile(saveFilePath, out error);
                if (read != null)
                    error = SaveFormat.FindDamagedRecord(read);
                if (error == null)
                    saveData = read;
                else
                    SetDamagedFileAside(saveFilePath, error);
                localDamaged = error != null;
                loaded = true;
                return;
            }
            Debug.Log("SaveUtility: no save file yet; writing fresh save data");
            // Not read back on the next access: values set in between would be lost to the empty file.
            WriteFile();
            loaded = true;
        }

        // The copy goes under the first free damaged name, so an earlier damaged copy is never replaced;
        // the same bytes found again (a run stopped before it saved) keep the copy they already have.
        static void SetDamagedFileAside(string path, string error)
        {
            string aside = path + SaveNames.DamagedSuffix;
            try
            {
                byte[] damaged = ReadBytesUnlessEmpty(path);
                for (int number = 2; File.Exists(aside) && !SameBytes(File.ReadAllBytes(aside), damaged); ++number)
                    aside = path + SaveNames.DamagedSuffix + "." + number;
                if (!File.Exists(aside))
                    using (var stream = new FileStream(aside, FileMode.CreateNew, FileAccess.Write))
                        stream.Write(damaged, 0, damaged.Length);
            }
            catch (Exception exception)
            {
                aside = "not copied (" + exception.Message + ")";
            }
            Debug.LogError("SaveUtility: the save file " + path + " is damaged: " + error + "; kept as " + aside +
                           "; the game goes on from fresh save data");
        }

        static bool SameBytes(byte[] a, byte[] b)
        {
            if (a.Length != b.Length)
                return false;
            for (int index = 0; index < a.Length; ++index)
                if (a[index] != b[index])
                    return false;
            return true;
        }

        // A file of no bytes is not opened: a FIFO in the file's place shows no bytes either, and opening it
        // would wait for a writer that never comes.
        static byte[] ReadBytesUnlessEmpty(string path)
        {
            return new FileInfo(path).Length == 0 ? new byte[0] : File.ReadAllBytes(path);
        }

        // The GameData in the file, or null with the reason in error.
        internal static GameData ReadFile(string path, out string error)
        {
            byte[] bytes;
            try
            {
                long length = new FileInfo(path).Length;
                if (length > SaveNames.MaximumSaveBytes)
                {
                    error = length + " bytes is more than a save may hold";
                    return null;
                }
                bytes = ReadBytesUnlessEmpty(path);
            }
            catch (Exception exception)
            {
                error = "it cannot be read (" + exception.Message + ")";
                return null;
            }
            return SaveFormat.Read(bytes, out error);
        }

        // Writes saveData to saveFilePath; false (logged) when the old file had to stay.
        static bool WriteFile()
        {
            string temporary = saveFilePath + SaveNames.WritingSuffix;
            try
            {
                byte[] bytes = SaveFormat.Write(saveData);
                Directory.CreateDirectory(Path.GetDirectoryName(saveFilePath));
                using (var stream = new FileStream(temporary, FileMode.Create, FileAccess.Write))
                {
                    stream.Write(bytes, 0, bytes.Length);
                    stream.Flush(true);
                }
                if (File.Exists(saveFilePath))
                    File.Replace(temporary, saveFilePath, null);
                else
                    File.Move(temporary, saveFilePath);
                return true;
            }
            catch (Exception exception)
            {
                Debug.LogError("SaveUtility: the save file " + saveFilePath + " could not be written (" + exception.Message +
                               "); it keeps its last contents");
                try
                {
                    File.Delete(temporary);
                }
                catch (Exception)
                {
                }
                return false;
            }
        }
    }
}
