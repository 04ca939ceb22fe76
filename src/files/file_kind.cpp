#include "files/file_kind.h"

#include "base/numbers.h"
#include "files/composition_file.h"

namespace curvana::files {

FileKind kindOfName(const std::string& name) {
    if (endsWithNoCase(name, ".BMP") || endsWithNoCase(name, ".PNG")) return FileKind::Picture;
    if (endsWithNoCase(name, ".PAR")) return FileKind::Parameters;
    if (endsWithNoCase(name, std::string(kCompositionExtension))) return FileKind::Composition;
    return FileKind::Other;
}

std::string wrongExtensionMessage(const std::string& name) {
    // Back over three characters: a UTF-8 continuation byte (10xxxxxx) belongs to the
    // character it follows.
    size_t start = name.size();
    for (int characters = 0; characters < 3 && start > 0; ++characters) {
        do {
            --start;
        } while (start > 0 && (static_cast<unsigned char>(name[start]) & 0xC0) == 0x80);
    }
    return "Wrong file extension: " + name.substr(start);
}

}  // namespace curvana::files
