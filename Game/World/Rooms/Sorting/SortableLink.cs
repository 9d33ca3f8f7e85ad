namespace World
{
    // A child sortable that follows its parent's order at a fixed offset.
    public class SortableLink
    {
        public Sortable child;
        public int offset;
    }
}
