/*
 * Packs a row's ctid into one integer and back, and names PostgreSQL's types for three kinds,
 * leaving the others to the base dialect.
 */
#include "platform/data/PostgresDialect.h"

namespace {
// A ctid is (block, item); items of a block fit in 16 bits.
constexpr int kItemBits = 16;
}  // namespace

String PostgresDialect::RowId() const {
    // Block 3, item 7 becomes 3 << 16 | 7 = 196615. The text "(3,7)" is read as a point to get at
    // its two numbers.
    return Format("(((ctid::text::point)[0]::bigint << %d) | (ctid::text::point)[1]::bigint)", kItemBits);
}

Variant PostgresDialect::RowIdValue(int64_t id) const {
    // 196615 gives back "(3,7)".
    return Variant(Format("(%lld,%lld)", static_cast<long long>(id >> kItemBits),
                          static_cast<long long>(id & ((1 << kItemBits) - 1))));
}

String PostgresDialect::DeclaredType(TFieldKind kind) const {
    switch (kind.Type) {
        case ftFloat: return "DOUBLE PRECISION";
        case ftCurrency: return "NUMERIC(19,4)";
        case ftTypedBinary: return "BYTEA";
        default: return SqlDialect::DeclaredType(kind);
    }
}

const SqlDialect& ThePostgresDialect() {
    static const PostgresDialect dialect;
    return dialect;
}
