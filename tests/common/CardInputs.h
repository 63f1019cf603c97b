#pragma once

#include "calc/CardWords.h"
#include "calc/MashInputs.h"

#include <cstddef>
#include <type_traits>

namespace quellmaro::testing_support {

// The inputs a card of `mode` lists, each the value a new window starts with, as `make`
// gives it.
template <typename Make> auto DefaultCardInputs(CalculationMode mode, Make make) {
    PerInput<std::invoke_result_t<Make, double>> inputs;
    for (std::size_t i = 0; i < kInputWords.size(); ++i) {
        if (kInputWords[i].ListedIn(mode)) {
            inputs[i] = make(kDefaultMashInputs.*kInputWords[i].member);
        }
    }
    return inputs;
}

} // namespace quellmaro::testing_support
