#pragma once

#include "calc/MashInputs.h"

#include <random>
#include <vector>

namespace quellmaro::testing_support {

// A schedule as a brewer might enter it, with every input a full 53-bit double, so that
// the last bits of every step count: one to seven rising rests.
struct RandomSchedule {
    MashInputs in;
    std::vector<double> rests;
};

inline RandomSchedule DrawSchedule(std::mt19937_64& random) {
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    RandomSchedule s;
    s.in = {.MaltMass = uniform(1, 500),
            .MaltHeatCapacity = uniform(0.3, 0.5),
            .MaltTemperature = uniform(5, 30),
            .FinalMashTemperature = uniform(74, 80),
            .MashVolume = uniform(20, 2000),
            .FirstAdditionVolume = uniform(5, 1000),
            .WaterTemperature = uniform(85, 100),
            .GristVolumeFactor = uniform(0.6, 0.9)};
    const int count = std::uniform_int_distribution<int>(1, 7)(random);
    double rest = uniform(35, 50);
    for (int i = 0; i < count; ++i) {
        s.rests.push_back(rest);
        rest += uniform(1, 8);
    }
    return s;
}

} // namespace quellmaro::testing_support
