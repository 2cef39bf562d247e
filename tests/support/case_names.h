#pragma once
// Names the cases of a parameterised test by what they test: the case
// described as "crash after a change" runs as .../CrashAfterAChange instead
// of .../3. Test names may hold only letters, digits and '_'.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace fixtures {

inline std::string CaseName(const std::string& description)
{
    std::string name;
    bool wordStart = true;
    for (const char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name;
}

// For tables whose cases carry their description in `what`.
struct NamedByDescription {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return CaseName(info.param.what);
    }
};

}  // namespace fixtures
