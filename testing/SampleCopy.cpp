/*
 * Copies the sample database into a work folder and points the alias at the copy.
 */
#include "testing/SampleCopy.h"

#include <cstdlib>
#include <fstream>

#include "platform/data/Aliases.h"

SampleCopy::SampleCopy() : folder_("desklab-sample") {
    // Both settings come before ResolveAlias, so that neither an earlier aliases file nor the
    // user's configuration folder decides what is copied.
    unsetenv("DESKLAB_ALIASES");
    setenv("XDG_CONFIG_HOME", "/nonexistent/desklab-test", 1);
    std::filesystem::copy_file(ResolveAlias(kSampleAlias), Path());
    std::ofstream(folder_.Path() / "aliases") << kSampleAlias << " = bcdemos.db\n";
    setenv("DESKLAB_ALIASES", (folder_.Path() / "aliases").c_str(), 1);
}

SampleCopy::~SampleCopy() { unsetenv("DESKLAB_ALIASES"); }
