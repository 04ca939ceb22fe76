// Fuzz target of the composition file reader. The input bytes are the file: split into lines
// as a file on disk is and read. A damaged file must give nothing but a message naming a line
// of the file (or the line after its last); a file that reads must be written again to lines
// that read back to the very same composition and are written again to the same lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/composition_file.h"
#include "files/text_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace curvana;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = files::splitTextLines(bytes);
    const files::CompositionRead read = files::readCompositionLines(lines);
    if (!read.composition) {
        fuzz::check(read.error.rfind("line ", 0) == 0, "a damage message names its line");
        const size_t line = std::stoul(read.error.substr(5));
        fuzz::check(line >= 1 && line <= lines.size() + 1, "the damaged line lies in the file");
        return 0;
    }
    fuzz::check(read.error.empty(), "a file that reads has no message");
    const std::vector<std::string> written = files::compositionLines(*read.composition);
    fuzz::expectBytesRoundTrip(written);
    const files::CompositionRead again = files::readCompositionLines(written);
    if (!again.composition) fuzz::fail("a written composition does not read: " + again.error);
    fuzz::expectSameLines(written, files::compositionLines(*again.composition),
                          "written composition read and written again");
    return 0;
}
