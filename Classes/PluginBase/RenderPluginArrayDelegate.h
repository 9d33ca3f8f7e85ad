#pragma once
// A render delegate that forwards every event, in order, to the delegates of its list that answer it.
// The list holds only render delegates by its type, and owns them. Main thread.
#include <memory>
#include <vector>

#include "Classes/PluginBase/RenderPluginDelegate.h"

class RenderPluginArrayDelegate : public RenderPluginDelegate
{
  public:
    typedef std::vector<std::unique_ptr<RenderPluginDelegate>> DelegateArray;

    const DelegateArray& delegateArray() const { return m_Delegates; }
    void setDelegateArray(DelegateArray delegates) { m_Delegates = std::move(delegates); }

    unsigned AnsweredEvents() const override { return ~0u; }
    void MainDisplayInited(NorvoDisplaySurfaceBase* surface) override;
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override;
    void OnAfterMainDisplaySurfaceRecreate() override;
    void OnOrientationChange(int orientation) override;
    void OnFrameResolved() override;
    void OnDidBecomeActive() override;
    void OnWillResignActive() override;
    void OnDidReceiveMemoryWarning() override;
    void OnWillTerminate() override;

  private:
    template <class Call> void CallOnArray(RenderPluginEvent event, Call call);

    DelegateArray m_Delegates;
};
