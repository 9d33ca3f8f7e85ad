using System;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

namespace Persistence
{
    // The byte forms of saved data: the save stream (a GameData by the binary formatter, the content of
    // the save file and of the cloud document) and record texts (one record by the binary formatter,
    // the memory stream's whole buffer as Base64). Readers answer null with a reason instead of throwing:
    // the bytes may come from another device, an older build or a damaged disk.
    public static class SaveFormat
    {
        public static byte[] Write(GameData data)
        {
            var stream = new MemoryStream();
            var formatter = new BinaryFormatter();
            formatter.Binder = new SaveDataBinder();
            formatter.Serialize(stream, data);
            return stream.ToArray();
        }

        // The GameData in bytes, or null with the reason in error.
        public static GameData Read(byte[] bytes, out string error)
        {
            error = null;
            if (bytes == null)
            {
                error = "no bytes";
                return null;
            }
            if (bytes.Length > SaveNames.MaximumSaveBytes)
            {
                error = bytes.Length + " bytes is more than a save may hold";
                return null;
            }
            var binder = new SaveDataBinder();
            string damage = SaveStreamCheck.Check(bytes, typeof(GameData), binder);
            if (damage != null)
            {
                error = "it does not read (" + damage + ")";
                return null;
            }
            object read;
            try
            {
                var formatter = new BinaryFormatter();
                formatter.Binder = binder;
                read = formatter.Deserialize(new MemoryStream(bytes, false));
            }
            catch (Exception exception)
            {
                error = "it does not read (" + exception.GetType().Name + ": " + exception.Message + ")";
                return null;
            }
            GameData data = read as GameData;
            if (data == null)
            {
                error = "it holds " + (read == null ? "nothing" : read.GetType().Name) + ", not the save data";
                return null;
            }
            if (data.loadedVersion != SaveNames.FormatVersion)
            {
                error = "it has format version " + data.loadedVersion + ", this build reads " + SaveNames.FormatVersion;
                return null;
            }
            return data;
        }

        // Null when every record text of data reads; otherwise which one does not and why. A save whose
        // progress or character records are lost is damaged as a whole: going on with the rest would
        // write a game over it that has none of them.
        public static string FindDamagedRecord(GameData data)
        {
            foreach (GameDataStringEntry entry in data.stringEntries)
            {
                Type record = SaveRecordTypes.Of(entry.key);
                if (record == null || string.IsNullOrEmpty(entry.value))
                    continue;
                string error;
                FromRecordText(entry.value, record, out error);
                if (error != null)
                    return "its record " + entry.key + ": " + error;
            }
            return null;
        }

        public static string ToRecordText(object record)
        {
            var stream = new MemoryStream();
            new BinaryFormatter().Serialize(stream, record);
            // The whole buffer, zero bytes after the record included: readers stop at its end record.
            return Convert.ToBase64String(stream.GetBuffer());
        }

        // The record in text as a T, or default with the reason in error (null or empty text is no error).
        public static T FromRecordText<T>(string text, out string error)
        {
            object read = FromRecordText(text, typeof(T), out error);
            return read is T ? (T)read : default(T);
        }

        // The record in text, which must be of type record; null with the reason in error otherwise.
        public static object FromRecordText(string text, Type record, out string error)
        {
            error = null;
            if (string.IsNullOrEmpty(text))
                return null;
            if (text.Length > SaveNames.MaximumSaveBytes * 4 / 3 + 4)
            {
                error = "a record text of " + text.Length + " characters is more than a save may hold";
                return null;
            }
            byte[] bytes;
            try
            {
                bytes = Convert.FromBase64String(text);
            }
            catch (FormatException)
            {
                error = "the record text is not Base64";
                return null;
            }
            var binder = new SaveDataBinder(true);
            string damage = SaveStreamCheck.Check(bytes, record, binder);
            if (damage != null)
            {
                error = "the record does not read (" + damage + ")";
                return null;
            }
            try
            {
                var formatter = new BinaryFormatter();
                formatter.Binder = binder;
                object read = formatter.Deserialize(new MemoryStream(bytes, false));
                if (read != null && read.GetType() == record)
                    return read;
                error = "the record is " + (read == null ? "nothing" : read.GetType().Name) + ", not " + record.Name;
            }
            catch (Exception exception)
            {
                error = "the record does not read (" + exception.GetType().Name + ": " + exception.Message + ")";
            }
            return null;
        }
    }
}
