/*
 * Wraps contents in RIFF chunks; finished chunks can be passed back in as the contents of a list.
 */
#include "mediagen/Riff.h"

Bytes Chunk(const char (&name)[5], const Bytes& contents) {
    Bytes out;
    PutTag(out, name);
    PutLe32(out, uint32_t(contents.size()));
    PutBytes(out, contents);
    // The pad byte is not counted in the length: three bytes of contents give length 3 in a
    // 12-byte chunk.
    if (contents.size() % 2) out.push_back(0);
    return out;
}

Bytes ListChunk(const char (&list)[5], const char (&type)[5], const Bytes& chunks) {
    Bytes contents;
    PutTag(contents, type);
    PutBytes(contents, chunks);
    return Chunk(list, contents);
}
