using System;

namespace World
{
    // A child sortable that follows its parent's order at a fixed offset; a scene lists a sortable's
    // children in its data.
    [Serializable]
    public class SortableLink
    {
        public Sortable child;
        public int offset;
    }
}
