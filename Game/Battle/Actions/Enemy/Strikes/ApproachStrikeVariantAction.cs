namespace Battle
{
    // The approach strike of a prefab of its own: the same walk, window and blow.
    public class ApproachStrikeVariantAction : ApproachStrikeAction
    {
        public override void OnHitFrame(int frame) { base.OnHitFrame(frame); }
    }
}
