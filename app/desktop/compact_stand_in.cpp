/*
 * Returns an already finished future and leaves the container untouched.
 */
#include "app/desktop/compact_stand_in.h"

QFuture<void> exitCompactWindow(StateContainer&) { return QtFuture::makeReadyFuture(); }
