#pragma once

#include <QString>

// Whether a location that comes from outside the program (a notification, an announcement, a
// history event's "Read more") may be opened inside it: it starts with "/", holds no "..", "//",
// "\" or control character, also when percent-encoded (however many times), and the route table
// resolves it to a screen ("/surah/999" does not).
bool isInAppLink(const QString& location);
