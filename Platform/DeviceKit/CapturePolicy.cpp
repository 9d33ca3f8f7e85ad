#include "Platform/DeviceKit/CapturePolicy.h"

namespace
{
class MachineCapturePolicy : public CapturePolicy
{
  public:
    CaptureAuthorizationStatus AuthorizationStatus(CaptureMedia) override { return kCaptureAuthorized; }
    void RequestAccess(CaptureMedia, void (*answered)(bool granted)) override { answered(true); }
};

MachineCapturePolicy s_MachinePolicy;
CapturePolicy* s_Policy = nullptr;
} // namespace

CapturePolicy& GetCapturePolicy()
{
    return s_Policy ? *s_Policy : s_MachinePolicy;
}

void SetCapturePolicy(CapturePolicy* policy)
{
    s_Policy = policy;
}
