// Objects kept for reuse so that per-frame work allocates nothing: Get hands out a released object (or
// a new one), Release takes it back. The pool never shrinks. Main thread only.
using System.Collections.Generic;
using NorvoEngine.Events;

namespace NorvoEngine.UI
{
    public class RecyclingPool<T> where T : class, new()
    {
        readonly Stack<T> m_FreeItems = new Stack<T>();
        readonly NorvoAction<T> m_OnGet;
        readonly NorvoAction<T> m_OnRelease;

        // Either callback may be null.
        public RecyclingPool(NorvoAction<T> onGet, NorvoAction<T> onRelease)
        {
            m_OnGet = onGet;
            m_OnRelease = onRelease;
        }

        public int createdCount { get; set; }

        public int activeCount { get { return createdCount - freeCount; } }

        public int freeCount { get { return m_FreeItems.Count; } }

        public T Get()
        {
            T item;
            if (m_FreeItems.Count == 0)
            {
                item = new T();
                createdCount++;
            }
            else
            {
                item = m_FreeItems.Pop();
            }
            if (m_OnGet != null)
                m_OnGet(item);
            return item;
        }

        // Releasing the object released last is refused: stored twice, it would be handed out twice.
        // Only the top of the stack is compared, so an earlier double release goes unnoticed.
        public void Release(T item)
        {
            if (m_FreeItems.Count > 0 && ReferenceEquals(m_FreeItems.Peek(), item))
            {
                Debug.LogError("Internal error. Trying to release an object that is already released to the pool.");
                return;
            }
            if (m_OnRelease != null)
                m_OnRelease(item);
            m_FreeItems.Push(item);
        }
    }
}
