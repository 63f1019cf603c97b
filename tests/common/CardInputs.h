#pragma once

#include "calc/CardWords.h"
#include "calc/MashInputs.h"

#include <cstddef>
#include <string_view>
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

// The worked schedule of the defaults with the rests 52, 63 and 72, by the final mash volume,
// as the window copies it in a comma locale.
inline constexpr std::string_view kWorkedCard = "Масса солода, кг.: 6\n"
                                                "tº солода: 23 °C\n"
                                                "tº долив. воды: 95 °C\n"
                                                "Конечная tº затора: 78 °C\n"
                                                "Коэф. V помола: 0,7 л/кг\n"
                                                "Относ. теплоемкость солода: 0,4\n"
                                                "Объем затора, л.: 25\n"
                                                "Тип расчета: По конеч. V затора\n"
                                                "\n"
                                                "1. Пауза 52 °C: залить 8,1 л воды 60,6 °C\n"
                                                "2. Пауза 63 °C: долить 3,2 л воды 95 °C\n"
                                                "3. Пауза 72 °C: долить 4,3 л воды 95 °C\n"
                                                "4. Пауза 78 °C: долить 5,2 л воды 95 °C\n"
                                                "Конечный V: 25 л\n";

} // namespace quellmaro::testing_support
