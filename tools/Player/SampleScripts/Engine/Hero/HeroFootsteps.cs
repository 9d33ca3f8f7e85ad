// On the hero: hears the footstep events of the clip its Animator plays and logs each with the clip
// seconds played so far and how far the root motion has walked the hero.
using System;
using System.Globalization;
using NorvoEngine;

public class HeroFootsteps : MonoBehaviour
{
    int m_Steps;

    void OnFootstep()
    {
        m_Steps++;
        Animator animator = GetComponent<Animator>();
        Console.WriteLine(string.Format(CultureInfo.InvariantCulture,
                                        "Hero footstep {0} at {1:F2} s: walked {2:F3}, human scale {3:F3}", m_Steps,
                                        Time.time, transform.position.z, animator ? animator.humanScale : 0f));
    }
}
