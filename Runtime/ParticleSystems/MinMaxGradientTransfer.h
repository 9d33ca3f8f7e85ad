#pragma once
// The serialized form of MinMaxGradient, for the transfers of the modules that hold one.
#include "Runtime/Objects/Serialize/GradientTransfer.h"
#include "Runtime/ParticleSystems/MinMaxGradient.h"

template <class TransferFunction> void MinMaxGradient::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(maxGradient, "maxGradient");
    transfer.Transfer(minGradient, "minGradient");
    transfer.Transfer(minColor, "minColor");
    transfer.Transfer(maxColor, "maxColor");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
}
