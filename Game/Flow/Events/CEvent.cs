namespace Flow
{
    // One raise of an event: its identity, its data and the stop flags a listener sets to end the
    // propagation. Stop lets the rest of the current target's listeners run; StopImmediately ends it.
    // Lives for one raise; a listener may keep it afterwards.
    public class CEvent
    {
        readonly int id;
        readonly string name;
        readonly object data;
        readonly ICEventSource dispatcher;
        object currentTarget;
        bool stopped;
        bool locked;

        public CEvent(int id, string name, object data, ICEventSource dispatcher)
        {
            this.id = id;
            this.name = name ?? "";
            this.data = data;
            this.dispatcher = dispatcher;
        }

        public int Id { get { return id; } }
        // The empty text when the event was raised by id.
        public string Name { get { return name; } }
        public object Data { get { return data; } }
        public ICEventSource Dispatcher { get { return dispatcher; } }
        public ICEventSource Target { get { return dispatcher; } }
        // The target of the listener being called; null before the first.
        public object CurrentTarget { get { return currentTarget; } }
        public bool IsStopped { get { return stopped; } }
        public bool IsLocked { get { return locked; } }

        public void Stop() { stopped = true; }

        public void StopImmediately()
        {
            stopped = true;
            locked = true;
        }

        // Whether a listener with this target may still be called; the first accepted target after no
        // stop becomes the current one.
        public bool AcceptsListener(object target)
        {
            if (locked)
                return false;
            if (stopped)
                return ReferenceEquals(target, currentTarget);
            currentTarget = target;
            return true;
        }

        // 31 × hash + code unit over the name's UTF-16 units, wrapping in 32 bits; the empty name is 0.
        public static int HashName(string name)
        {
            int hash = 0;
            if (name == null)
                return hash;
            unchecked
            {
                for (int i = 0; i < name.Length; ++i)
                    hash = 31 * hash + name[i];
            }
            return hash;
        }
    }
}
