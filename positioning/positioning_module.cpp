// The positioning module's entry point, looked up by name at the program's first location request.
#include "positioning/qt_position_source.h"

extern "C" Q_DECL_EXPORT PositionSource* tavrel_positioning_make_source() { return new QtPositionSource(); }
