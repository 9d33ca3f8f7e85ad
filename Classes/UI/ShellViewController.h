#pragma once
// The stand-in for the platform's view controller: it shows one view (not owned), holds the interface
// orientation the window is in, and answers which orientations it supports. Main thread.
class ShellView;

class ShellViewController
{
  public:
    virtual ~ShellViewController() = default;

    ShellView* View() const { return m_View; }
    void SetView(ShellView* view) { m_View = view; }
    int InterfaceOrientation() const { return m_InterfaceOrientation; }
    void SetInterfaceOrientation(int orientation) { m_InterfaceOrientation = orientation; }
    // From the 8.0 system on the platform turns the controller's view itself.
    bool RotatesItself() const;

    // Mask of (1 << interface orientation) bits; the default allows portrait only.
    virtual unsigned SupportedInterfaceOrientations() const { return 2u; }
    virtual bool ShouldAutorotate() const { return true; }
    virtual bool ShouldAutorotateToInterfaceOrientation(int orientation) const
    {
        return (SupportedInterfaceOrientations() & (1u << orientation)) != 0;
    }

    virtual bool PrefersStatusBarHidden() const { return false; }
    virtual int PreferredStatusBarStyle() const { return 0; }

    virtual void WillRotateToInterfaceOrientation(int) {}
    virtual void DidRotateFromInterfaceOrientation(int) {}
    virtual void ViewWillAppear() {}
    virtual void ViewDidAppear() {}
    virtual void ViewWillDisappear() {}
    virtual void ViewDidDisappear() {}

  private:
    ShellView* m_View = nullptr;
    int m_InterfaceOrientation = 1;
};
