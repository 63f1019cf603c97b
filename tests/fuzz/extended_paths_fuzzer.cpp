// The hardware and the software extended paths, given the same work: two operations
// chained on doubles of every kind, the same text to ParseNumber, and the same schedule to
// CalculateAdditions by either heat model, then to the re-plan and the brew day through that
// plan. Any difference in bits or in the error raised is a crash, and so is any advice to
// pour water below zero.
#include "calc/BrewDay.h"
#include "calc/BrewDayWords.h"
#include "calc/ExtendedPrecision.h"
#include "calc/Infusion.h"
#include "calc/NumberText.h"
#include "calc/PauseTable.h"
#include "calc/Replan.h"
#include "calc/SoftExtended.h"
#include "tests/common/SameBits.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quellmaro::SoftExtended;
using quellmaro::test::LayoutOf;

// Reads the input front to back; past its end everything is zero.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint64_t Word() {
        std::uint64_t word = 0;
        for (int i = 0; i < 8; ++i) {
            word = (word << 8) | Byte();
        }
        return word;
    }
    std::string_view Rest() {
        const auto rest = std::string_view(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
        at_ = size_;
        return rest;
    }

    // A finite double, steered towards the hard cases: subnormals, the largest doubles,
    // and short significands whose sums and products land on ties.
    double Operand() {
        const std::uint8_t kind = Byte();
        std::uint64_t bits = Word();
        const std::uint64_t sign = bits & (1ull << 63);
        const std::uint64_t fraction = bits & ((1ull << 52) - 1);
        std::uint64_t exponent = (bits >> 52) & 0x7FF;
        switch (kind % 4) {
        case 1:
            exponent = 0; // subnormal
            break;
        case 2:
            exponent = 0x7FE - (exponent % 4); // the largest
            break;
        case 3:
            bits = sign | ((exponent % 0x7FF) << 52) | (fraction & 0xFull << 48); // 4 bits
            return std::bit_cast<double>(bits);
        default:
            exponent %= 0x7FF; // no infinity or NaN
            break;
        }
        return std::bit_cast<double>(sign | (exponent << 52) | fraction);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The outcome of some work as text: the bits of the result or the error's message.
template <typename Work> std::string Outcome(Work&& work) {
    try {
        return work();
    } catch (const std::exception& error) {
        return std::string("error: ") + error.what();
    }
}

void Agree(const std::string& hardware, const std::string& software, const char* what) {
    if (hardware != software) {
        std::fprintf(stderr, "%s: hardware %s, software %s\n", what, hardware.c_str(),
                     software.c_str());
        std::abort();
    }
}

template <typename X> X Apply(int operation, const X& a, const X& b) {
    using quellmaro::RoundHalfEven; // and SoftExtended's own, found by its argument
    switch (operation % 5) {
    case 0:
        return a + b;
    case 1:
        return a - b;
    case 2:
        return a * b;
    case 3:
        return quellmaro::Divide(a, b);
    default:
        return RoundHalfEven(a);
    }
}

template <typename X> std::string Chain(int first, int second, double a, double b, double c) {
    const X result = Apply<X>(second, Apply<X>(first, X{a}, X{b}), X{c});
    return LayoutOf(result) + " as double " + std::to_string(quellmaro::StoreAsDouble(result));
}

// Whatever was recorded, no correction and nothing said asks for water below zero.
void ExpectNoNegativeAdvice(const quellmaro::BrewDay& day, quellmaro::CalculationMode mode) {
    const quellmaro::BrewDayWords words = WordsOf(day, mode, U',', day.NextRest());
    for (std::size_t rest = 0; rest < day.Rests().size(); ++rest) {
        for (const std::string& said :
             {words.now[rest], words.advice[rest], words.underRests[rest], words.headline}) {
            if (said.find("долить -") != std::string::npos ||
                said.find("еще -") != std::string::npos) {
                std::fprintf(stderr, "negative advice: %s\n", said.c_str());
                std::abort();
            }
        }
        if (!(day.Rests()[rest].advice.volume >= 0)) {
            std::fprintf(stderr, "negative correction at rest %zu\n", rest);
            std::abort();
        }
    }
}

std::string Calculation(quellmaro::ExtendedPath path, Bytes bytes) {
    quellmaro::MashInputs in{bytes.Operand(), bytes.Operand(), bytes.Operand(), bytes.Operand(),
                             bytes.Operand(), bytes.Operand(), bytes.Operand(), bytes.Operand()};
    quellmaro::PauseTable table;
    for (int rows = 1 + bytes.Byte() % 6; rows > 0; --rows) {
        table.Append();
        table.SetField(quellmaro::PauseField::TP, bytes.Operand());
    }
    const auto mode = bytes.Byte() % 2 == 0 ? quellmaro::CalculationMode::ByFinalVolume
                                            : quellmaro::CalculationMode::ByFirstAddition;
    // Read after everything else, so that the bytes of an older seed keep their meaning.
    const auto model =
        bytes.Byte() % 2 == 0 ? quellmaro::HeatModel::Given : quellmaro::HeatModel::HeatBalance;
    std::string outcome = Outcome([&] {
        return LayoutOf(
            static_cast<long double>(CalculateAdditionsOn(path, in, mode, table, model)));
    });
    for (int line = 0; line < table.LineCount(); ++line) {
        for (const auto& field : {table.Line(line).VD, table.Line(line).TD}) {
            outcome += ' ' + (field ? LayoutOf(static_cast<long double>(*field)) : "-");
        }
    }
    if (outcome.starts_with("error")) {
        return outcome;
    }
    // The brew day through that plan, from readings and pours read after all the rest.
    const std::vector<quellmaro::PauseRow> planned = table.StoredRows();
    std::vector<quellmaro::BrewDayEntry> entries(planned.size());
    std::vector<double> rests;
    std::vector<double> poured;
    for (std::size_t line = 0; line < planned.size(); ++line) {
        const std::uint8_t recorded = bytes.Byte();
        if (recorded & 1) {
            entries[line].poured = bytes.Operand();
        }
        if (recorded & 2) {
            entries[line].toppedUpSince = bytes.Operand();
        }
        if (recorded & 4) {
            entries[line].readings.push_back({entries[line].toppedUpSince, bytes.Operand()});
            entries[line].toppedUpSince = 0;
        }
        // Read after the older bits: read, pour, read, and the pour's own water.
        if (recorded & 8) {
            const double toppedUp = bytes.Operand();
            entries[line].readings.push_back({toppedUp, bytes.Operand()});
        }
        if (recorded & 16) {
            entries[line].water = bytes.Operand();
        }
        rests.push_back(planned[line].TP.value_or(0));
        poured.push_back(entries[line].poured.value_or(planned[line].VD.value_or(0)));
    }
    const double measured = bytes.Operand();
    const auto bits = [](double value) { return LayoutOf(static_cast<long double>(value)); };
    outcome += " replan" + Outcome([&] {
                   const quellmaro::Replan replan =
                       ReplanFromMeasurementOn(path, in, rests, poured, measured, model);
                   std::string pours =
                       ' ' + bits(replan.correction) + ' ' + bits(replan.finalVolume);
                   for (const double later : replan.later) {
                       pours += ' ' + bits(later);
                   }
                   return pours;
               });
    outcome += " brew day" + Outcome([&] {
                   const quellmaro::BrewDay day(in, model, planned, 0, entries, path);
                   std::string followed = ' ' + bits(day.FinalVolume()) + ' ' + day.Error();
                   for (const quellmaro::BrewDayRest& rest : day.Rests()) {
                       followed += ' ' + bits(rest.pourInForce) + ' ' + bits(rest.advice.volume) +
                                   std::to_string(static_cast<int>(rest.advice.kind)) + ' ' +
                                   (rest.predicted ? bits(*rest.predicted) : "-");
                   }
                   ExpectNoNegativeAdvice(day, mode);
                   return followed;
               });
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    const std::uint8_t task = bytes.Byte();
    using quellmaro::ExtendedPath;
    if (task % 8 == 6) {
        constexpr char32_t kSeparators[] = {U',', U'.'};
        const char32_t separator = kSeparators[bytes.Byte() % 2];
        const std::string_view text = bytes.Rest();
        const auto parse = [&](ExtendedPath path) {
            return Outcome([&] {
                return LayoutOf(static_cast<long double>(ParseNumberOn(path, text, separator)));
            });
        };
        Agree(parse(ExtendedPath::Hardware), parse(ExtendedPath::Software), "ParseNumber");
    } else if (task % 8 == 7) {
        Agree(Calculation(ExtendedPath::Hardware, bytes),
              Calculation(ExtendedPath::Software, bytes), "CalculateAdditions");
    } else {
        const int first = bytes.Byte(), second = bytes.Byte();
        const double a = bytes.Operand(), b = bytes.Operand(), c = bytes.Operand();
        Agree(Outcome([&] { return Chain<long double>(first, second, a, b, c); }),
              Outcome([&] { return Chain<SoftExtended>(first, second, a, b, c); }), "operations");
    }
    return 0;
}
