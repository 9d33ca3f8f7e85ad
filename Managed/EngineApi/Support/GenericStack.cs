namespace NorvoEngineInternal
{
    // A plain stack the immediate-mode GUI keeps its nested layouts in.
    public class GenericStack : System.Collections.Stack
    {
        public GenericStack() { }
    }
}
