using System;
using NorvoEngine;

namespace Persistence.Cloud
{
    // The messages the native side sends to the game object "NimbexManager", delivered once per frame
    // on the main thread. A message for a document that is not registered is dropped; a malformed one
    // is reported and changes nothing.
    public partial class NimbexManager
    {
        // "%li.%li": document id and state.
        public void DocumentStateDidChange(string message)
        {
            try
            {
                lock (states)
                {
                    string[] parts = NimbexMessageText.Split(message, '.', 2);
                    int id = NimbexMessageText.Integer(parts[0]);
                    NimbexDocumentState state = (NimbexDocumentState)NimbexMessageText.Integer(parts[1]);
                    if (states.ContainsKey(id))
                        states[id] = state;
                }
            }
            catch (Exception e) when (NimbexMessageText.IsMalformation(e))
            {
                ReportMalformed("DocumentStateDidChange", message, e);
            }
        }

        // "%li.%i.%i": document id, success flag and error code (-1 for none).
        public void DocumentStatusDidChange(string message)
        {
            try
            {
                lock (states)
                {
                    string[] parts = NimbexMessageText.Split(message, '.', 3);
                    int id = NimbexMessageText.Integer(parts[0]);
                    bool success = NimbexMessageText.Integer(parts[1]) != 0;
                    int code = NimbexMessageText.Integer(parts[2]);
                    if (!states.ContainsKey(id))
                        return;
                    DocumentStatus status;
                    status.success = success;
                    status.error = code == -1 ? (int?)null : code;
                    statuses[id] = status;
                }
            }
            catch (Exception e) when (NimbexMessageText.IsMalformation(e))
            {
                ReportMalformed("DocumentStatusDidChange", message, e);
            }
        }

        // "%li;%f": document id and progress.
        public void DocumentProgressDidChange(string message)
        {
            try
            {
                lock (states)
                {
                    string[] parts = NimbexMessageText.Split(message, ';', 2);
                    int id = NimbexMessageText.Integer(parts[0]);
                    float progress = NimbexMessageText.Real(parts[1]);
                    if (states.ContainsKey(id))
                        progresses[id] = progress;
                }
            }
            catch (Exception e) when (NimbexMessageText.IsMalformation(e))
            {
                ReportMalformed("DocumentProgressDidChange", message, e);
            }
        }

        public void KeyValueStoreDidChangeExternally(string message)
        {
            lock (dataListeners)
                if (dataListeners.Count == 0 && NimbexData.ChangeHandler == null)
                    return;
            NimbexDataExternalChange change;
            try
            {
                change = NimbexDataChangeText.Parse(message);
            }
            catch (Exception e) when (NimbexMessageText.IsMalformation(e))
            {
                ReportMalformed("KeyValueStoreDidChangeExternally", message, e);
                return;
            }
            SendToListeners(dataListeners, NimbexConstants.DataChangeMessage, change);
            NimbexDataChangeHandler handler = NimbexData.ChangeHandler;
            if (handler != null)
                handler(change);
        }

        // "n:path:kind:...": the documents other devices changed.
        public void FileDidChange(string message)
        {
            lock (documentListeners)
                if (documentListeners.Count == 0 && NimbexDocument.ChangeHandler == null)
                    return;
            NimbexDocumentExternalChange[] changes;
            try
            {
                string[] parts = NimbexMessageText.Split(message, ':', 1);
                int count = NimbexMessageText.Integer(parts[0]);
                if (count < 0 || parts.Length < 1 + 2 * count)
                    throw new FormatException("it lists fewer changes than its count");
                changes = new NimbexDocumentExternalChange[count];
                for (int i = 0; i < count; ++i)
                {
                    changes[i].path = parts[2 * i + 1];
                    changes[i].kind = NimbexMessageText.Integer(parts[2 * i + 2]);
                }
            }
            catch (Exception e) when (NimbexMessageText.IsMalformation(e))
            {
                ReportMalformed("FileDidChange", message, e);
                return;
            }
            SendToListeners(documentListeners, NimbexConstants.DocumentChangeMessage, changes);
            NimbexDocumentChangeHandler handler = NimbexDocument.ChangeHandler;
            if (handler != null)
                handler(changes);
        }

        static void ReportMalformed(string method, string message, Exception e)
        {
            Debug.LogError("NimbexManager." + method + ": the message \"" + message + "\" is malformed (" + e.Message +
                           "); it was ignored");
        }
    }
}
