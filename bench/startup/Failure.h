#pragma once
// A plain window that cannot show what its program shows says why and ends.
#include <QString>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void Fail(const QString& why) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(1);
}
