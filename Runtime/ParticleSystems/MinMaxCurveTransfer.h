#pragma once
// The serialized form of MinMaxCurve, for the transfers of the modules that hold one.
#include "Runtime/Objects/Serialize/AnimationCurveTransfer.h"
#include "Runtime/ParticleSystems/MinMaxCurve.h"

template <class TransferFunction> void MinMaxCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar, "scalar");
    transfer.Transfer(maxCurve, "maxCurve");
    transfer.Transfer(minCurve, "minCurve");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
    if (transfer.IsReading())
        BuildOptimizedCurves();
}
