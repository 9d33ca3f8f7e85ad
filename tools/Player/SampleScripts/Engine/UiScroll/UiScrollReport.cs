// The UI scroll scene's reporter: says each slider's new value, and where the list came to rest once it
// stopped moving, so a run of the headless player shows what its drags and flings did.
using NorvoEngine;
using NorvoEngine.UI;

public class UiScrollReport : MonoBehaviour
{
    ScrollArea m_Area;
    int m_LastMoveFrame = -1;
    bool m_Moving;

    void Start()
    {
        foreach (ValueSlider slider in GetComponentsInChildren<ValueSlider>(true))
            slider.valueChanged.AddListener(value => Debug.Log("UI slider: " + value.ToString("0.00")));
        m_Area = GetComponentInChildren<ScrollArea>();
        if (m_Area != null)
            m_Area.positionChanged.AddListener(OnListMoved);
    }

    void OnListMoved(Vector2 position)
    {
        m_LastMoveFrame = Time.frameCount;
        m_Moving = true;
    }

    // A list that moved no more in a whole frame has come to rest.
    void Update()
    {
        if (!m_Moving || Time.frameCount - m_LastMoveFrame < 2)
            return;
        m_Moving = false;
        Debug.Log("UI scroll: at rest at " + m_Area.verticalNormalizedPosition.ToString("0.00"));
    }
}
