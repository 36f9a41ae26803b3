#include "platform/classes/Strings.h"

#include "platform/system/Files.h"

namespace {
// Far beyond any list of lines a program keeps, and little to read at once.
constexpr uint64_t kTextFileMaxSize = 16 << 20;
}  // namespace

void TStrings::LoadFromFile(const String& fileName) {
    const std::vector<uint8_t> bytes = ReadWholeFile(fileName, kTextFileMaxSize);
    SetText(String(bytes.begin(), bytes.end()));
}
