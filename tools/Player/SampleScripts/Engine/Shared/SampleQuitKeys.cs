// Ends an engine sample as a desktop program ends: Escape or Q quits the player (the window's close quits it
// too, through the shell). Put on one object of a sample scene whose keys do not already take Escape or Q;
// while a text field is edited the keyboard has the keys, and Input reports none. While the object in
// escapeClosesFirst is shown, Escape closes it (the scene's own script does) rather than quitting: judged as
// the previous frame ended, so the Escape that closes it does not quit as well.
using NorvoEngine;

public class SampleQuitKeys : MonoBehaviour
{
    public GameObject escapeClosesFirst;

    bool m_Closing;

    void Update()
    {
        if ((Input.GetKeyDown("escape") && !m_Closing) || Input.GetKeyDown("q"))
        {
            Debug.Log("Sample: quitting on a key");
            Application.Quit();
        }
    }

    void LateUpdate() { m_Closing = escapeClosesFirst != null && escapeClosesFirst.activeInHierarchy; }
}
