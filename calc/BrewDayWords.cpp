#include "calc/BrewDayWords.h"

#include "calc/CardWords.h"
#include "calc/LineShape.h"
#include "calc/NumberText.h"
#include "calc/Rounding.h"

namespace quellmaro {

namespace {

std::optional<Correction> CorrectionOf(Advice::Kind kind) {
    switch (kind) {
    case Advice::Kind::TopUp:
        return Correction::TopUp;
    case Advice::Kind::Wait:
        return Correction::Wait;
    case Advice::Kind::CannotWarm:
        return Correction::CannotWarm;
    case Advice::Kind::None:
        break;
    }
    return std::nullopt;
}

class Writer {
public:
    Writer(const BrewDay& brewDay, char32_t separator)
        : separator_(separator), water_(brewDay.WaterTemperature()) {}

    std::string Number(double value) const { return FormatNumber(value, separator_); }
    std::string Volume(double value) const { return BrewDayVolume(value, separator_); }

    std::string Advice(const BrewDayRest& rest) const {
        const auto correction = CorrectionOf(rest.advice.kind);
        if (!correction) {
            return {};
        }
        const LineShape shape = CorrectionLine(*correction);
        switch (*correction) {
        case Correction::TopUp:
            return FillLine(shape, {Volume(rest.advice.volume), Number(water_)});
        case Correction::Wait:
            return FillLine(shape, {Number(rest.rest)});
        case Correction::CannotWarm:
            return FillLine(shape, {Number(water_), Number(rest.rest)});
        }
        return {};
    }

    // What was recorded at the rest, and what the mash needs after it.
    std::string Recorded(const BrewDayRest& rest, const std::string& advice) const {
        const BrewDayEntry& entry = rest.entry;
        const std::string poured = Poured(rest);
        const double toppedUpAll = entry.ToppedUp();
        const std::optional<double> measured = entry.Measured();
        const bool toppedUp = toppedUpAll != 0;
        const LineShape shape = BrewDayLine(toppedUp, measured.has_value(), std::nullopt);
        std::string line;
        if (toppedUp && measured) {
            line = FillLine(shape, {poured, Volume(toppedUpAll), Number(*measured)});
        } else if (toppedUp) {
            line = FillLine(shape, {poured, Volume(toppedUpAll)});
        } else if (measured) {
            line = FillLine(shape, {poured, Number(*measured)});
        } else {
            line = FillLine(shape, {poured});
        }
        return advice.empty() ? line : line + ": " + advice;
    }

    // The pour as the brewer typed it, or the plan's, rounded as the plan's pours are.
    std::string Poured(const BrewDayRest& rest) const {
        return rest.entry.poured ? Number(*rest.entry.poured) : Volume(rest.pourInForce);
    }

private:
    char32_t separator_;
    double water_;
};

} // namespace

std::string BrewDayVolume(double volume, char32_t separator) {
    return FormatNumber(RoundToTenth(volume), separator);
}

BrewDayWords WordsOf(const BrewDay& brewDay, char32_t separator) {
    const Writer writer(brewDay, separator);
    BrewDayWords words;
    std::optional<std::size_t> lastRead;
    for (std::size_t i = 0; i < brewDay.Rests().size(); ++i) {
        const BrewDayRest& rest = brewDay.Rests()[i];
        const std::string advice = writer.Advice(rest);
        const bool recorded = rest.entry != BrewDayEntry{};
        std::string now = advice;
        std::string under;
        if (recorded) {
            under = writer.Recorded(rest, advice);
        } else if (rest.replanned) {
            under = FillLine(ReplannedLine(), {writer.Volume(rest.pourInForce),
                                               writer.Number(rest.waterTemperature)});
        }
        const std::optional<double> measured = rest.entry.Measured();
        if (rest.entry.ToppedUp() != 0) {
            now = "долито " + writer.Volume(rest.entry.ToppedUp()) + " л";
            if (!measured) {
                now += ", ждем замер";
            } else if (!advice.empty()) {
                now += "; ";
                now += advice;
            }
        } else if (rest.replanned && !measured) {
            now = "долить " + writer.Volume(rest.pourInForce) + " л";
        }
        if (measured) {
            lastRead = i;
        }
        words.poured.push_back(recorded ? writer.Poured(rest) : std::string());
        words.measured.push_back(measured ? writer.Number(*measured) : std::string());
        words.advice.push_back(advice);
        words.now.push_back(now);
        words.underRests.push_back(under);
    }
    const auto restText = [&](std::size_t i) {
        return writer.Number(brewDay.Rests()[i].rest) + " °C";
    };
    if (!brewDay.Error().empty()) {
        words.state = "Новый план не рассчитать: " + brewDay.Error();
    } else if (const auto left = brewDay.LeftAt()) {
        words.state = "Затор ушел от плана у паузы " + restText(*left) + ".";
    } else {
        words.state = "Все идет по плану.";
    }
    if (lastRead && !words.advice[*lastRead].empty()) {
        words.said = "Пауза " + restText(*lastRead) + ": " + words.advice[*lastRead];
    }
    if (brewDay.LeftAt()) {
        words.newFinalVolume = writer.Volume(brewDay.FinalVolume());
    }
    return words;
}

} // namespace quellmaro
