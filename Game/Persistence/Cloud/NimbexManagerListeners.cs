using System.Collections.Generic;
using NorvoEngine;

namespace Persistence.Cloud
{
    // The components that receive key-value and document changes. Native messaging of a kind is on
    // while its list or its handler has someone.
    public partial class NimbexManager
    {
        static readonly List<Component> dataListeners = new List<Component>();
        static readonly List<Component> documentListeners = new List<Component>();

        public static void AddDataListener(Component component)
        {
            lock (dataListeners)
            {
                if (!dataListeners.Contains(component))
                    dataListeners.Add(component);
                if (dataListeners.Count == 1 && NimbexData.ChangeHandler == null)
                    NimbexNative.CloudDataSetShouldMessage(true);
            }
        }

        public static void RemoveDataListener(Component component)
        {
            lock (dataListeners)
            {
                dataListeners.Remove(component);
                if (dataListeners.Count == 0 && NimbexData.ChangeHandler == null)
                    NimbexNative.CloudDataSetShouldMessage(false);
            }
        }

        public static void AddDocumentListener(Component component)
        {
            lock (documentListeners)
            {
                if (!documentListeners.Contains(component))
                    documentListeners.Add(component);
                if (documentListeners.Count == 1 && NimbexDocument.ChangeHandler == null)
                    NimbexNative.CloudMetadataSetShouldMessage(true);
            }
        }

        public static void RemoveDocumentListener(Component component)
        {
            lock (documentListeners)
            {
                documentListeners.Remove(component);
                if (documentListeners.Count == 0 && NimbexDocument.ChangeHandler == null)
                    NimbexNative.CloudMetadataSetShouldMessage(false);
            }
        }

        internal static int DataListenerCount
        {
            get { lock (dataListeners) return dataListeners.Count; }
        }

        internal static int DocumentListenerCount
        {
            get { lock (documentListeners) return documentListeners.Count; }
        }

        // Sends the change to every listener still alive; the count is read again at each step, so a
        // listener removed by a receiver is not visited.
        static void SendToListeners(List<Component> listeners, string message, object change)
        {
            lock (listeners)
            {
                for (int i = 0; i < listeners.Count; ++i)
                    if (listeners[i] != null)
                        listeners[i].SendMessage(message, change);
            }
        }
    }
}
