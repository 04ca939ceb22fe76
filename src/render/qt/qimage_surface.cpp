#include "render/qt/qimage_surface.h"
