/*
 * Chooses the writer by the target's form: a server connection string or, failing that, a file
 * path.
 */
#include "sampledb/SampleWriter.h"

#include "platform/data/PostgresDriver.h"
#include "sampledb/DatabaseWriter.h"
#include "sampledb/ServerWriter.h"

std::unique_ptr<SampleWriter> OpenSampleWriter(const String& target) {
    if (IsServerConnection(target)) return std::make_unique<ServerWriter>(target);
    return std::make_unique<DatabaseWriter>(target);
}
