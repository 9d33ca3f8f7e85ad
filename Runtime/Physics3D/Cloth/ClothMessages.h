#pragma once
// The range messages the cloth setters log when they clamp a value.
namespace ClothMessages
{
constexpr const char* kAtLeastZero = "value must be greater than or equal to 0";
constexpr const char* kAboveZero = "value must be greater than 0";
constexpr const char* kAtMostOne = "value must be smaller than or equal to 1";
} // namespace ClothMessages
