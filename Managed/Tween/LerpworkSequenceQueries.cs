using System.Collections.Generic;

// What the manager's filtered calls and queries ask a sequence: the answers of its children, in item
// order. A sequence without items answers empty lists (or false), never null.
public partial class LerpworkSequence
{
    public override bool IsTweening(object target)
    {
        if (!m_Enabled || m_Items == null)
            return false;
        for (int i = 0; i < m_Items.Count; ++i)
        {
            LerpworkTween child = m_Items[i].m_Tween;
            if (child != null && child.IsTweening(target))
                return true;
        }
        return false;
    }

    public override bool IsLinkedTo(object target)
    {
        if (m_Items == null)
            return false;
        for (int i = 0; i < m_Items.Count; ++i)
        {
            LerpworkTween child = m_Items[i].m_Tween;
            if (child != null && child.IsLinkedTo(target))
                return true;
        }
        return false;
    }

    internal override bool IsTweeningId(string id)
    {
        if (!m_Enabled || m_Items == null)
            return false;
        if (!m_IsPaused && id == m_Id)
            return true;
        for (int i = 0; i < m_Items.Count; ++i)
        {
            LerpworkTween child = m_Items[i].m_Tween;
            if (child != null && child.IsTweeningId(id))
                return true;
        }
        return false;
    }

    internal override bool IsTweeningIntId(int intId)
    {
        if (!m_Enabled || m_Items == null)
            return false;
        if (!m_IsPaused && intId == m_IntId)
            return true;
        for (int i = 0; i < m_Items.Count; ++i)
        {
            LerpworkTween child = m_Items[i].m_Tween;
            if (child != null && child.IsTweeningIntId(intId))
                return true;
        }
        return false;
    }

    internal override List<object> GetTargets()
    {
        List<object> targets = new List<object>();
        for (int i = 0; m_Items != null && i < m_Items.Count; ++i)
        {
            LerpworkTween child = m_Items[i].m_Tween;
            if (child != null)
                targets.AddRange(child.GetTargets());
        }
        return targets;
    }

    internal override List<LerpworkTween> GetTweensById(string id)
    {
        List<LerpworkTween> found = new List<LerpworkTween>();
        if (id == m_Id)
            found.Add(this);
        for (int i = 0; m_Items != null && i < m_Items.Count; ++i)
        {
            LerpworkTween child = m_Items[i].m_Tween;
            if (child != null)
                found.AddRange(child.GetTweensById(id));
        }
        return found;
    }

    internal override List<LerpworkTween> GetTweensByIntId(int intId)
    {
        List<LerpworkTween> found = new List<LerpworkTween>();
        if (intId == m_IntId)
            found.Add(this);
        for (int i = 0; m_Items != null && i < m_Items.Count; ++i)
        {
            LerpworkTween child = m_Items[i].m_Tween;
            if (child != null)
                found.AddRange(child.GetTweensByIntId(intId));
        }
        return found;
    }

    internal List<LerpworkTweener> GetTweenersByTarget(object target)
    {
        List<LerpworkTweener> found = new List<LerpworkTweener>();
        for (int i = 0; m_Items != null && i < m_Items.Count; ++i)
        {
            LerpworkTween child = m_Items[i].m_Tween;
            if (child == null)
                continue;
            LerpworkTweener tweener = child as LerpworkTweener;
            if (tweener != null)
            {
                if (ReferenceEquals(tweener.target, target))
                    found.Add(tweener);
            }
            else
            {
                LerpworkSequence nested = child as LerpworkSequence;
                if (nested != null)
                    found.AddRange(nested.GetTweenersByTarget(target));
            }
        }
        return found;
    }

    internal override void CollectPlugins(List<LerpworkPlugin> plugins)
    {
        for (int i = 0; m_Items != null && i < m_Items.Count; ++i)
        {
            if (m_Items[i].m_Tween != null)
                m_Items[i].m_Tween.CollectPlugins(plugins);
        }
    }
}
