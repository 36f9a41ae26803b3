/*
 * Starts a server, loads the sample and then writes the aliases file; server_ is declared first
 * because the file's path comes from its folder.
 */
#include "testing/SampleServer.h"

#include <fstream>

#include "platform/data/Aliases.h"
#include "sampledb/SampleData.h"

SampleServer::SampleServer() : server_("bcdemos"), aliases_((server_.Folder() / "aliases").string()) {
    WriteSampleDatabase(server_.ConnectionString());
    std::ofstream(aliases_) << "# the sample on the test's server\n"
                            << kSampleAlias << " = " << server_.ConnectionString() << "\n";
}
