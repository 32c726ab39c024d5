// Names the cases of a parameterised test by their parameter's name field:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, testing::ValuesIn(CASES), NamedByParam{});
#pragma once

#include <gtest/gtest.h>

#include <string>

struct NamedByParam {
  template <class Param>
  std::string operator()(const testing::TestParamInfo<Param>& info) const {
    return std::string(info.param.name);
  }
};
