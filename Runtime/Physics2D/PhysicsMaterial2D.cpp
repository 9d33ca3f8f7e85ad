/*
 * Serializes the two surface values and keeps them within 0..kMaxValue: CheckConsistency clamps
 * what Transfer has read, and the setters clamp what code passes in.
 */
#include "Runtime/Physics2D/PhysicsMaterial2D.h"

#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics2D/Physics2DMath.h"

NORVO_IMPLEMENT_OBJECT_CLASS(PhysicsMaterial2D)

template <class TransferFunction> void PhysicsMaterial2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER_WITH_FLAGS(friction, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(bounciness, kSimpleEditorMask);
}

NORVO_IMPLEMENT_TRANSFER(PhysicsMaterial2D)

void PhysicsMaterial2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    // These repeat the member initialisers in the header, so a change to a default has to be made
    // in both places.
    friction = 0.4f;
    bounciness = 0.0f;
}

void PhysicsMaterial2D::CheckConsistency()
{
    Super::CheckConsistency();
    friction = ClampField2D(friction, 0.0f, kMaxValue);
    bounciness = ClampField2D(bounciness, 0.0f, kMaxValue);
}

void PhysicsMaterial2D::SetFriction(float value)
{
    friction = ClampField2D(value, 0.0f, kMaxValue);
}

void PhysicsMaterial2D::SetBounciness(float value)
{
    bounciness = ClampField2D(value, 0.0f, kMaxValue);
}
