namespace Battle
{
    // The colour boss's change of colour: the random shift of ChromaShiftAction after a longer wait. It never
    // keeps the current colour; a draw of the last colour of the list moves on to the first.
    public class ColourShiftAction : ChromaShiftAction
    {
        const float kStartWait = 1.75f;

        protected override float StartWait() { return kStartWait; }
    }
}
