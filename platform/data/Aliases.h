#pragma once
// The database aliases, configured outside the programs. Without any setting
// BCDEMOS names the sample database the build writes: data/bcdemos.db in the
// nearest folder above the running executable that has one (the build tree's
// build/data/ for build/run/<Name>/<Name> and for the tests alike).
//
// An aliases file overrides and extends the defaults: DESKLAB_ALIASES names
// it, otherwise $XDG_CONFIG_HOME/desklab/aliases (~/.config when unset) is
// read if it exists. One alias per line, "NAME = path"; blank lines and lines
// starting with # or ; are skipped; a relative path is taken from the file's
// folder. Alias names match without regard to case. An alias may name a
// PostgreSQL server instead: "NAME = postgresql://..." or libpq's
// "host=... dbname=..." pairs, never with a password.
#include "platform/system/SysUtils.h"

inline constexpr const char* kSampleAlias = "BCDEMOS";
inline constexpr const char* kSampleDatabaseFile = "data/bcdemos.db";

// The database file or server connection an alias names. Throws
// EDBEngineError naming the alias when no alias of that name is configured,
// or naming the aliases file when it cannot be read, has a line that is not
// an alias, or gives the alias's server a password.
String ResolveAlias(const String& alias);

// The aliases file in force, whether or not it exists.
String AliasFilePath();
// The folder the running executable lies in.
String ExecutableFolder();
