#include "platform/platform.h"

namespace curvana::platform {

Version Platform::version() const {
    return Version{CURVANA_VERSION_MAJOR, CURVANA_VERSION_MINOR, CURVANA_VERSION_PATCH};
}

}  // namespace curvana::platform
