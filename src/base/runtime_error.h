#pragma once
// The run-time error of the program: a number and a description, as the user sees them in
// messages such as "File load error :  53 File not found".

#include <cstdint>
#include <stdexcept>
#include <string>

namespace curvana {

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int32_t number, const std::string& description)
        : std::runtime_error(description), m_number(number) {}

    int32_t number() const { return m_number; }
    std::string description() const { return what(); }

private:
    int32_t m_number;
};

// The error numbers the program raises or tells apart.
namespace err {
inline constexpr int32_t kInvalidCall = 5;
inline constexpr int32_t kOverflow = 6;
inline constexpr int32_t kSubscriptOutOfRange = 9;
inline constexpr int32_t kDivisionByZero = 11;
inline constexpr int32_t kTypeMismatch = 13;
inline constexpr int32_t kFileNotFound = 53;
inline constexpr int32_t kBadFileMode = 54;
inline constexpr int32_t kDiskFull = 61;
inline constexpr int32_t kInputPastEnd = 62;
inline constexpr int32_t kPermissionDenied = 70;
inline constexpr int32_t kPathFileAccess = 75;
inline constexpr int32_t kPathNotFound = 76;
inline constexpr int32_t kInvalidPicture = 481;
inline constexpr int32_t kCancel = 32755;
}  // namespace err

inline RuntimeError overflowError() {
    return RuntimeError(err::kOverflow, "Overflow");
}
inline RuntimeError divisionByZeroError() {
    return RuntimeError(err::kDivisionByZero, "Division by zero");
}

}  // namespace curvana
