namespace World
{
    // An unscaled animator under another name, for objects authored with it.
    public class UnscaledAnimatorVariant : UnscaledAnimator
    {
        public void Noop() {}
    }
}
