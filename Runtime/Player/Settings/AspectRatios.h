#pragma once
// The supported aspect ratios, by kind: 0 "Others", 1 "4:3", 2 "5:4", 3 "16:10", 4 "16:9". Serialized as
// kinds 1 to 4, then "Others", then align. All allowed by default.
#include "Runtime/Objects/Serialize/SerializeTraits.h"

struct AspectRatios
{
    enum
    {
        kOthers = 0,
        k4by3 = 1,
        k5by4 = 2,
        k16by10 = 3,
        k16by9 = 4,
        kCount = 5,
    };
    bool allowed[kCount] = {true, true, true, true, true};

    NORVO_DECLARE_SERIALIZE(AspectRatios)
};
