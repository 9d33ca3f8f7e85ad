using System.Collections.Generic;

namespace Persistence.Cloud
{
    // Per-document bookkeeping: registration counts, the last state, status and progress the native
    // side reported, and a ticket lock that runs the operations on one document one at a time.
    public partial class NimbexManager
    {
        public struct DocumentStatus
        {
            public bool success;
            public int? error;
        }

        // servingTicket < nextTicket while the entry exists.
        public struct DocumentLock
        {
            public int servingTicket;
            public int nextTicket;

            public DocumentLock(int servingTicket, int nextTicket)
            {
                this.servingTicket = servingTicket;
                this.nextTicket = nextTicket;
            }
        }

        // `states` is also the lock of the four per-document dictionaries; its keys are the registered documents.
        static readonly Dictionary<int, NimbexDocumentState> states = new Dictionary<int, NimbexDocumentState>();
        static readonly Dictionary<int, DocumentStatus> statuses = new Dictionary<int, DocumentStatus>();
        static readonly Dictionary<int, float> progresses = new Dictionary<int, float>();
        static readonly Dictionary<int, int> referenceCounts = new Dictionary<int, int>();
        static readonly Dictionary<int, DocumentLock> documentLocks = new Dictionary<int, DocumentLock>();

        public static void RegisterDocument(int id)
        {
            lock (states)
            {
                int count;
                referenceCounts.TryGetValue(id, out count);
                referenceCounts[id] = count + 1;
                if (!states.ContainsKey(id))
                    states[id] = NimbexDocumentState.Closed;
            }
        }

        public static void UnregisterDocument(int id)
        {
            lock (states)
            {
                statuses.Remove(id);
                progresses.Remove(id);
                int count;
                if (referenceCounts.TryGetValue(id, out count))
                {
                    if (count - 1 > 0)
                    {
                        referenceCounts[id] = count - 1;
                        return;
                    }
                    referenceCounts.Remove(id);
                }
                states.Remove(id);
            }
        }

        public static NimbexDocumentState GetDocumentState(int id)
        {
            lock (states)
            {
                NimbexDocumentState state;
                return states.TryGetValue(id, out state) ? state : NimbexDocumentState.Normal;
            }
        }

        public static bool TryGetDocumentStatus(int id, out DocumentStatus? status)
        {
            lock (states)
            {
                DocumentStatus stored;
                if (statuses.TryGetValue(id, out stored))
                {
                    status = stored;
                    return true;
                }
                status = null;
                return false;
            }
        }

        public static bool TryGetDocumentProgress(int id, out float progress)
        {
            lock (states)
                return progresses.TryGetValue(id, out progress);
        }

        public static int AcquireTicket(int id)
        {
            lock (documentLocks)
            {
                DocumentLock held;
                if (!documentLocks.TryGetValue(id, out held))
                {
                    documentLocks[id] = new DocumentLock(0, 1);
                    return 0;
                }
                documentLocks[id] = new DocumentLock(held.servingTicket, held.nextTicket + 1);
                return held.nextTicket;
            }
        }

        public static bool IsTicketTurn(int id, int ticket)
        {
            lock (documentLocks)
            {
                DocumentLock held;
                return documentLocks.TryGetValue(id, out held) && held.servingTicket == ticket;
            }
        }

        public static void ReleaseTicket(int id)
        {
            lock (documentLocks)
            {
                DocumentLock held;
                if (!documentLocks.TryGetValue(id, out held))
                    return;
                if (held.servingTicket + 1 == held.nextTicket)
                    documentLocks.Remove(id);
                else
                    documentLocks[id] = new DocumentLock(held.servingTicket + 1, held.nextTicket);
            }
        }

        // Tests: whether id holds a ticket-lock entry.
        internal static bool HasDocumentLock(int id)
        {
            lock (documentLocks)
                return documentLocks.ContainsKey(id);
        }
    }
}
