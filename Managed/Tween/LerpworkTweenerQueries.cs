using System.Collections.Generic;

// What the manager's filtered calls and queries ask a tweener.
public partial class LerpworkTweener
{
    public override bool IsTweening(object target) { return m_Enabled && ReferenceEquals(target, m_Target) && IsPlaying(); }
    public override bool IsLinkedTo(object target) { return ReferenceEquals(target, m_Target); }

    internal override bool IsTweeningId(string id) { return m_Enabled && id == m_Id && IsPlaying(); }
    internal override bool IsTweeningIntId(int intId) { return m_Enabled && intId == m_IntId && IsPlaying(); }

    // Inside a sequence only the sequence's pause counts.
    bool IsPlaying() { return m_Parent != null ? !m_Parent.isPaused : !m_IsPaused; }

    internal override List<object> GetTargets()
    {
        List<object> targets = new List<object>();
        targets.Add(m_Target);
        return targets;
    }

    internal override List<LerpworkTween> GetTweensById(string id)
    {
        List<LerpworkTween> found = new List<LerpworkTween>();
        if (id == m_Id)
            found.Add(this);
        return found;
    }

    internal override List<LerpworkTween> GetTweensByIntId(int intId)
    {
        List<LerpworkTween> found = new List<LerpworkTween>();
        if (intId == m_IntId)
            found.Add(this);
        return found;
    }
}
