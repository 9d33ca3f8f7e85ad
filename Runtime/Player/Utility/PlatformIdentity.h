#pragma once
// Fixed answers that identify this player to scripts and reports.

enum
{
    kRuntimePlatformIPhonePlayer = 8,
    kDeviceTypeHandheld = 1,
};

inline int GetRuntimePlatform()
{
    return kRuntimePlatformIPhonePlayer;
}
// The web players are platforms 3 and 5.
inline bool IsWebPlayerPlatform(int platform)
{
    return platform == 3 || platform == 5;
}
inline bool SupportsAccelerometer()
{
    return true;
}
inline bool SupportsLocationService()
{
    return true;
}
inline int GetDeviceType()
{
    return kDeviceTypeHandheld;
}
