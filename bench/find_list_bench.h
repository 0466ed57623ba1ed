#pragma once

#include <QString>

namespace bench {

/**
 * Times the find list over a catalogue it makes in the database at the location (a file that does not exist yet, or an
 * empty database on a server) and prints the figures; 0 when it could.
 */
int benchFindList(const QString& location);

} // namespace bench
