#pragma once
// The game's root view controllers: a base that forwards rotation to the main view and announces the
// main view's appearance ("kNorvoMainViewWillAppear", "kNorvoMainViewDidAppear",
// "kNorvoMainViewWillDisappear", "kNorvoMainViewDidDisappear", sent with the application's root view
// controller as object), one that rotates as the engine allows, and four fixed to one orientation.
// Other parts of the shell hear the appearance through MainViewControllerListener. Main thread.
#include <functional>

#include "Classes/Norvo/Display/EngineAutorotation.h"
#include "Classes/UI/MainViewControllerListener.h"
#include "Classes/UI/ShellViewController.h"

class NorvoView;
struct Notification;

class NorvoViewControllerBase : public ShellViewController
{
  public:
    void AssignNorvoView(NorvoView* view) { m_NorvoView = view; }
    NorvoView* GetNorvoView() const { return m_NorvoView; }
    // The bundle's status-bar answers (StatusBarHidden, StatusBarStyle).
    bool PrefersStatusBarHidden() const override;
    int PreferredStatusBarStyle() const override;

    void WillRotateToInterfaceOrientation(int orientation) override;
    void DidRotateFromInterfaceOrientation(int orientation) override;
    void ViewWillAppear() override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;
    void ViewDidDisappear() override;

  private:
    NorvoView* m_NorvoView = nullptr; // not owned
};

// Rotates to what the engine's requested orientation and auto-rotation permissions allow.
class NorvoDefaultViewController : public NorvoViewControllerBase
{
  public:
    unsigned SupportedInterfaceOrientations() const override;
    bool ShouldAutorotateToInterfaceOrientation(int orientation) const override;
};

class NorvoPortraitOnlyViewController : public NorvoViewControllerBase
{
  public:
    unsigned SupportedInterfaceOrientations() const override { return 2u; }
};
class NorvoPortraitUpsideDownOnlyViewController : public NorvoViewControllerBase
{
  public:
    unsigned SupportedInterfaceOrientations() const override { return 4u; }
};
// Engine landscape left is the interface's landscape right (bit 8).
class NorvoLandscapeLeftOnlyViewController : public NorvoViewControllerBase
{
  public:
    unsigned SupportedInterfaceOrientations() const override { return 8u; }
};
class NorvoLandscapeRightOnlyViewController : public NorvoViewControllerBase
{
  public:
    unsigned SupportedInterfaceOrientations() const override { return 16u; }
};
