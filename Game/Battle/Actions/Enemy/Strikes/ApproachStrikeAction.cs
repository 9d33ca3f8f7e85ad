namespace Battle
{
    // An enemy walks up to the front of its first target, strikes at hitFrame of its attack clip and walks
    // back, facing as before. The blow lands from the clip's frame event through OnHitFrame, which a
    // subclass may extend; a tap in the window that closes on that frame blocks it.
    public class ApproachStrikeAction : StrikeAction
    {
        // Every frame of the attack clip while it plays; the blow lands on hitFrame (once, even when a long
        // frame steps over it).
        public virtual void OnHitFrame(int frame) { base.OnAttackFrame(frame); }

        protected sealed override void OnAttackFrame(int frame) { OnHitFrame(frame); }
    }
}
