#pragma once
// The platform's camera and microphone permission. The platform answers a request on a queue of its
// own choice, so a test installs a policy that answers from another thread. This machine has no
// permission gate: its own policy reports capture as authorised and grants every request at once.
//
//     FakeCapturePolicy fake;          // a test's subclass
//     SetCapturePolicy(&fake);         // not owned; SetCapturePolicy(nullptr) restores the machine's
enum CaptureMedia : int
{
    kCaptureMediaVideo = 1,
    kCaptureMediaAudio = 2,
};

// The platform's authorisation status values.
enum CaptureAuthorizationStatus : int
{
    kCaptureNotDetermined = 0,
    kCaptureRestricted = 1,
    kCaptureDenied = 2,
    kCaptureAuthorized = 3,
};

class CapturePolicy
{
  public:
    virtual ~CapturePolicy() {}
    // Whether the system provides the media type at all.
    virtual bool HasMediaType(CaptureMedia) const { return true; }
    // False on systems before the authorisation interface.
    virtual bool AnswersAuthorizationStatus() const { return true; }
    virtual bool AnswersAccessRequests() const { return true; }
    virtual CaptureAuthorizationStatus AuthorizationStatus(CaptureMedia media) = 0;
    // Calls `answered` once, on any thread, when the user has answered.
    virtual void RequestAccess(CaptureMedia media, void (*answered)(bool granted)) = 0;
};

CapturePolicy& GetCapturePolicy();
void SetCapturePolicy(CapturePolicy* policy);
