// Output without a widget half of its own is engine throughout.
#include <QPrinter>
#include "output/../library/browsers/Browser.h"
#include "library/Records.h"
