#pragma once

#include <gtest/gtest.h>
#include <string>

namespace quellmaro::testing_support {

// Names each case of a parameterised suite by its `name` member.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

} // namespace quellmaro::testing_support
