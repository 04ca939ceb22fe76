#pragma once
// Checks of the fuzz targets. A failed check prints what differs and aborts, which libFuzzer
// reports as a finding and keeps the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/text_file.h"

namespace curvana::fuzz {

[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

inline void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

// Aborts when two sets of lines differ, naming the first line that does.
inline void expectSameLines(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual, const char* what) {
    if (expected == actual) return;
    if (expected.size() != actual.size()) {
        fail(std::string(what) + ": " + std::to_string(expected.size()) + " lines became " +
             std::to_string(actual.size()));
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != actual[i]) {
            fail(std::string(what) + ": line " + std::to_string(i + 1) + " '" + expected[i] +
                 "' became '" + actual[i] + "'");
        }
    }
}

// Written lines must come back unchanged from the bytes of the file that holds them.
inline void expectBytesRoundTrip(const std::vector<std::string>& lines) {
    expectSameLines(lines, files::splitTextLines(files::joinTextLines(lines)),
                    "lines through the file's bytes");
}

}  // namespace curvana::fuzz
