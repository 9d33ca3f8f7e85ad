namespace Flow
{
    // The same rule as CountdownAttackChooser, for a second set of enemies.
    public class CountdownAttackChooserB : CountdownAttackChooser
    {
    }
}
