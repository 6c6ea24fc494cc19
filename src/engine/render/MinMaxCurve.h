#pragma once
// A particle setting that is one value or a random pick between two, drawn per particle.
#include "engine/core/Random.h"

namespace engine {

struct MinMaxCurve {
    enum class Mode : uint8_t { Constant, TwoConstants };
    Mode mode = Mode::Constant;
    float constantMin = 0, constantMax = 0; // constantMax is the value in Constant mode

    constexpr MinMaxCurve() = default;
    constexpr MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    constexpr MinMaxCurve(float min, float max)
        : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}

    float constant() const { return constantMax; }
    float Evaluate(Rng& rng) const {
        return mode == Mode::Constant ? constantMax : rng.Range(constantMin, constantMax);
    }
};

} // namespace engine
