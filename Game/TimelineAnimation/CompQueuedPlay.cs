namespace TimelineAnimation
{
    public class CompQueuedPlay
    {
        public string clipName;
        public bool force;
        public bool interruptible;

        public CompQueuedPlay(string clipName, bool force, bool interruptible)
        {
            this.clipName = clipName;
            this.force = force;
            this.interruptible = interruptible;
        }
    }
}
