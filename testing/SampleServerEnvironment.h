#pragma once
// A test executable built with SampleServerEnvironment.cpp and run with
// DESKLAB_SAMPLE_SERVER=1 starts a private PostgreSQL server (PostgresServer.h)
// before its first test, loads the sample into it, and names the aliases
// file for it in DESKLAB_SAMPLE_SERVER_ALIASES; the server stops after the last test.
inline constexpr const char* kSampleServerSwitch = "DESKLAB_SAMPLE_SERVER";
inline constexpr const char* kSampleServerAliases = "DESKLAB_SAMPLE_SERVER_ALIASES";
