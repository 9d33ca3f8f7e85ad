namespace TimelineAnimation
{
    // The composition layer of character timelines: its children are character layers again.
    public class CharacterCompositionLayer : CompositionLayer
    {
        protected override TimelineLayer CreateCompositionChild() { return CharacterLayerFactory.CreateGroupLayer(); }

        protected override TimelineLayer CreateFootageChild() { return CharacterLayerFactory.CreateImageLayer(); }
    }
}
