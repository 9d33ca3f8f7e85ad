using NorvoEngine;

// The description of a sequence before it exists: the settings tweens and sequences share, as a fluent
// builder whose setters return it.
//   LerpworkSequence sequence = new LerpworkSequence(new LerpworkSequenceParams().Loops(2));
public partial class LerpworkSequenceParams : LerpworkCommonParams
{
    public LerpworkSequenceParams Id(string id)
    {
        m_Id = id;
        return this;
    }

    public LerpworkSequenceParams IntId(int intId)
    {
        m_IntId = intId;
        return this;
    }

    public LerpworkSequenceParams AutoKill(bool autoKill)
    {
        m_AutoKill = autoKill;
        return this;
    }

    public LerpworkSequenceParams UpdateType(LerpworkUpdateKind updateKind)
    {
        m_UpdateKind = updateKind;
        return this;
    }

    public LerpworkSequenceParams TimeScale(float timeScale)
    {
        m_TimeScale = timeScale;
        return this;
    }

    // The loop kind goes back to the manager's default current at the call.
    public LerpworkSequenceParams Loops(int loops) { return Loops(loops, Lerpwork.DefaultLoopKind); }

    public LerpworkSequenceParams Loops(int loops, LerpworkLoopKind loopKind)
    {
        SetLoops(loops, loopKind);
        return this;
    }

    internal void ApplyToSequence(LerpworkSequence sequence) { ApplyCommon(sequence); }
}
