/*
 * Pins down how numbers are read from text and written back under a given decimal separator. The
 * reading cases share one table that is rewritten for each separator, while the failing texts are
 * split by the error they raise: text that is no number, or a number too large for a double. The
 * writing cases fix the 15-digit form, the switch to an exponent and the rounding. The last test
 * covers how a separator is obtained from a UTF-8 symbol, with the full stop as the fallback.
 */
#include "calc/NumberText.h"

#include "calc/CalcErrors.h"
#include "tests/common/CaseName.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace quellmaro {
namespace {

struct ParseCase {
    const char* name;
    const char* text; // written with ',' standing for the separator under test
    double expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

// The same text with ',' replaced by the separator under test, so one table serves all.
std::string WithSeparator(std::string text, char32_t separator) {
    // The separator may take several bytes, as U+066B takes two, so the search resumes behind the
    // inserted bytes. That step also ends the loop when the separator is the comma itself, which
    // would otherwise be found again at the same place.
    const std::string bytes = EncodeUtf8(separator);
    for (std::size_t at = text.find(','); at != std::string::npos;
         at = text.find(',', at + bytes.size())) {
        text.replace(at, 1, bytes);
    }
    return text;
}

class ParseNumberTest : public testing::TestWithParam<std::tuple<ParseCase, char32_t>> {};

TEST_P(ParseNumberTest, Accepts) {
    const auto& [c, separator] = GetParam();
    const double value = ParseNumber(WithSeparator(c.text, separator), separator);
    EXPECT_EQ(value, c.expected);
    // Equality treats -0 and 0 as the same, so the sign is compared on its own: "-0" and "-1E-400"
    // must keep their minus.
    EXPECT_EQ(std::signbit(value), std::signbit(c.expected));
}

// Combine runs each text under each separator. A mark without digits counts as 0 and an exponent
// mark without digits is ignored, so "," gives 0 and "1E" gives 1. Values too small for a double
// become a zero of the same sign instead of an error, unlike values too large.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseNumberTest,
    testing::Combine(
        testing::Values(
            ParseCase{"decimal", "12,5", 12.5}, ParseCase{"spaced", "  7  ", 7},
            ParseCase{"separator_alone", ",", 0}, ParseCase{"leading_separator", ",5", 0.5},
            ParseCase{"trailing_separator", "5,", 5}, ParseCase{"exponent", "1,5E3", 1500},
            ParseCase{"bare_exponent_mark", "1E", 1}, ParseCase{"signed_bare_exponent", "1e+", 1},
            ParseCase{"negative_exponent", "25e-1", 2.5}, ParseCase{"plus", "+3", 3},
            ParseCase{"minus_zero", "-0", -0.0}, ParseCase{"minus_separator", "-,", -0.0},
            ParseCase{"leading_zeros", "0007,50", 7.5},
            ParseCase{"exponent_zeros", "1E000000000000001", 10},
            ParseCase{"below_double_range", "1E-400", 0},
            ParseCase{"negative_underflow", "-1E-400", -0.0},
            ParseCase{"beyond_extended_tiny", "0,0000001E-4950", 0},
            // Exponent digits are read while the exponent is below 500: all four here.
            ParseCase{"exponent_read_to_its_end", "1E-4999", 0},
            ParseCase{"max_double", "1,7976931348623157E308", std::numeric_limits<double>::max()},
            ParseCase{"many_digits", "3,14159265358979323846264338327950288", 3.141592653589793}),
        testing::Values(U',', U'.', U'\u066B')),
    [](const auto& caseInfo) {
        // The suffix keeps test names unique, since each case name occurs once for each separator:
        // "decimal" becomes decimal_comma, decimal_stop and decimal_arabic.
        const char32_t separator = std::get<1>(caseInfo.param);
        return std::string(std::get<0>(caseInfo.param).name) + (separator == U','   ? "_comma"
                                                                : separator == U'.' ? "_stop"
                                                                                    : "_arabic");
    });

TEST(ParseNumberErrors, NotANumberNamesTheWholeText) {
    // Spaces around a number are accepted, but a tab or a no-break space is not. In "1E5000"
    // reading stops once the exponent is 500, and the digit left over spoils the text. "1E4999" is
    // read to its end, yet it is reported as no number, where "1E4000" is reported as an overflow.
    const char* const invalid[] = {"12.5",      "1,2,3", "5-",     "1 000",   "7\t",
                                   "\t7",       "",      "   ",    "-",       "+-1",
                                   "- 1",       "E5",    "1E5000", "1E-5000", "1,5E1,0",
                                   "1\xC2\xA0", "0x10",  "1E4999", "12'5"};
    for (const char* text : invalid) {
        try {
            ParseNumber(text, U',');
            // Reached only if nothing was thrown; it records the failure and lets the loop try the
            // other texts.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(),
                      "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

TEST(ParseNumberErrors, FullStopLocaleRefusesTheComma) {
    EXPECT_THROW(ParseNumber("12,5", U'.'), ConversionError);
    EXPECT_EQ(ParseNumber("12.5", U'.'), 12.5);
}

TEST(ParseNumberErrors, BeyondDoubleRangeOverflows) {
    // The exponent stops being read at 500 or more, so 1E500 is a number, just too large.
    for (const char* text : {"1E500", "-1,8E308", "1E4000"}) {
        EXPECT_THROW(ParseNumber(text, U','), FloatOverflowError) << text;
    }
    try {
        ParseNumber("1E309", U',');
        ADD_FAILURE();
    } catch (const FloatOverflowError& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
}

struct FormatCase {
    const char* name;
    double value;
    const char* comma;
    const char* stop;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatNumberTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, Writes) {
    const FormatCase c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, U','), c.comma);
    EXPECT_EQ(FormatNumber(c.value, U'.'), c.stop);
}

INSTANTIATE_TEST_SUITE_P(
    General15, FormatNumberTest,
    testing::Values(
        FormatCase{"integer", 25, "25", "25"}, FormatCase{"fraction", 0.4, "0,4", "0.4"},
        FormatCase{"sum", 16.2, "16,2", "16.2"}, FormatCase{"negative", -2.5, "-2,5", "-2.5"},
        FormatCase{"two_thirds", 2.0 / 3, "0,666666666666667", "0.666666666666667"},
        FormatCase{"small_fixed", 0.0001, "0,0001", "0.0001"},
        FormatCase{"small_exponent", 0.00001, "1E-5", "1E-5"},
        FormatCase{"carry_to_16_digits", 1e15 - 0.1, "1E15", "1E15"},
        FormatCase{"large_exponent", 1.5e20, "1,5E20", "1.5E20"},
        FormatCase{"minus_zero", -0.0, "0", "0"},
        FormatCase{"rounding_remainder", 16.2 + 3.4, "19,6", "19.6"},
        FormatCase{"largest_fixed", 123456789012345, "123456789012345", "123456789012345"},
        FormatCase{"padded_integer", 1.2e14, "120000000000000", "120000000000000"},
        FormatCase{"tiny", 5e-324, "4,94065645841247E-324", "4.94065645841247E-324"},
        FormatCase{"max", std::numeric_limits<double>::max(), "1,79769313486232E308",
                   "1.79769313486232E308"}),
    testing_support::CaseName());

// The 15-digit rounding looks at the 18-digit rounding, not at the exact value:
// 7.497875084924014998932… becomes …4015000 at 18 digits and so rounds up at 15.
// 2^-27 = 7.450580596923828125E-9 is an exact tie at 18 digits.
TEST(FormatNumberRounding, SixteenthOfEighteenDigitsDecides) {
    EXPECT_EQ(FormatNumber(0x1.dfdd2f75cf7acp+2, U','), "7,49787508492402");
    EXPECT_EQ(FormatNumber(0x1p-27, U','), "7,45058059692383E-9");
    EXPECT_EQ(FormatNumber(0.3, U'.'), "0.3");
    // The 16th digit is a 4, so the value rounds down and the zeros left behind go together with
    // the separator.
    EXPECT_EQ(FormatNumber(1.0000000000000049, U'.'), "1");
}

TEST(FormatNumberRounding, NonAsciiSeparatorIsWrittenAsUtf8) {
    // The literal is split because a hex escape takes every hex digit after it: joined, the 5
    // would become part of \xAB.
    EXPECT_EQ(FormatNumber(0.5, U'\u066B'), "0\xD9\xAB"
                                            "5");
    EXPECT_EQ(ParseNumber(FormatNumber(-1234.5678, U'\u066B'), U'\u066B'), -1234.5678);
}

TEST(DecimalSeparator, OneCharacterOrTheFullStop) {
    EXPECT_EQ(DecimalSeparatorFromSymbol(","), U',');
    EXPECT_EQ(DecimalSeparatorFromSymbol("."), U'.');
    EXPECT_EQ(DecimalSeparatorFromSymbol("\xD9\xAB"), U'\u066B');
    EXPECT_EQ(DecimalSeparatorFromSymbol(""), U'.');
    EXPECT_EQ(DecimalSeparatorFromSymbol(",,"), U'.');
    EXPECT_EQ(DecimalSeparatorFromSymbol("\xD9"), U'.');      // cut short
    EXPECT_EQ(DecimalSeparatorFromSymbol("\xD9\xAB,"), U'.'); // two characters
    // Malformed UTF-8 cannot be read either.
    for (const char* malformed : {"\xF8\x80\x80\x80", "\xED\xA0\x80", "\xE0\x80\xAC",
                                  "\xF4\x90\x80\x80", "\x80", "\xC0\xAC"}) {
        EXPECT_EQ(DecimalSeparatorFromSymbol(malformed), U'.') << malformed;
    }
    // The highest code point there is, so the range check must include its upper bound.
    EXPECT_EQ(DecimalSeparatorFromSymbol("\xF4\x8F\xBF\xBF"), U'\U0010FFFF');
    EXPECT_EQ(DecimalSeparatorFromSymbol("\xEF\xBC\x8C"), U'\uFF0C');
}

} // namespace
} // namespace quellmaro
