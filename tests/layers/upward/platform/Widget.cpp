// The platform layer never includes a widget header, nor the layer above.
#include "common/CFLString.h"

#include <QWidget>
