/*
 * Builds the version from the CURVANA_VERSION_ build macros and the caption from that version.
 */
#include "platform/platform.h"

namespace curvana::platform {

Version Platform::version() const {
    return Version{CURVANA_VERSION_MAJOR, CURVANA_VERSION_MINOR, CURVANA_VERSION_PATCH};
}

std::string Platform::caption() const {
    const Version v = version();
    return "Curvana " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
           std::to_string(v.revision);
}

}  // namespace curvana::platform
