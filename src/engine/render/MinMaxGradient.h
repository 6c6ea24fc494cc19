#pragma once
// A particle colour that is one colour, a random blend between two, or a random point of a
// gradient, drawn per particle.
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {

struct MinMaxGradient {
    enum class Mode : uint8_t { Color, TwoColors, Gradient };
    Mode mode = Mode::Color;
    engine::Color colorMin = engine::Color::white, colorMax = engine::Color::white;
    engine::Gradient gradient;

    MinMaxGradient() = default;
    MinMaxGradient(engine::Color c) : colorMin(c), colorMax(c) {}
    MinMaxGradient(engine::Color min, engine::Color max)
        : mode(Mode::TwoColors), colorMin(min), colorMax(max) {}
    explicit MinMaxGradient(engine::Gradient g) : mode(Mode::Gradient), gradient(std::move(g)) {}

    // The colour in Color mode (colorMax, which a single-colour assignment also sets).
    engine::Color color() const { return colorMax; }

    engine::Color Evaluate(Rng& rng) const {
        switch (mode) {
        case Mode::Color:
            return colorMax;
        case Mode::TwoColors:
            return engine::Color::Lerp(colorMin, colorMax, rng.value());
        case Mode::Gradient:
            return gradient.Evaluate(rng.value());
        }
        return colorMax;
    }
};

} // namespace engine
