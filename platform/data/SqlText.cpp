/*
 * Finds parameters, semicolons and names in SQL without parsing it. Scan cuts the text into plain
 * stretches, quoted parts and comments, and the functions here look only at the plain stretches or
 * the double-quoted names it hands them. Those that rewrite copy the text up to each change,
 * append the replacement and note in Shifts where it ends and how many bytes it added.
 * OriginalOffset uses these notes to take a position in the new text back to the old.
 */
#include "platform/data/SqlText.h"

#include <cctype>

#include "platform/data/CaseFold.h"

namespace {
// Index just past the quoted text that starts at `i` with `close`; doubled
// closing marks stand for one.
size_t PastQuoted(const String& s, size_t i, char close) {
    for (++i; i < s.size(); ++i) {
        if (s[i] != close) continue;
        // The constant 'it''s' is passed over as one, but a ] closes at once, since brackets have
        // no doubled form.
        if (i + 1 < s.size() && s[i + 1] == close && close != ']') {
            ++i;
            continue;
        }
        return i + 1;
    }
    // A quotation mark that is not closed takes in the rest of the text.
    return s.size();
}

// Index past a comment starting at `i`, or `i` when none starts there.
size_t PastComment(const String& s, size_t i) {
    if (s.compare(i, 2, "--") == 0) {
        const auto end = s.find('\n', i);
        return end == String::npos ? s.size() : end + 1;
    }
    if (s.compare(i, 2, "/*") == 0) {
        const auto end = s.find("*/", i + 2);
        return end == String::npos ? s.size() : end + 2;
    }
    return i;
}

// Bytes above 127 count as name characters, which keeps a UTF-8 letter in one piece.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }

// Calls `visit(start, end)` for every part of the text outside quotes and
// comments, and `quoted(start, end)` for every double-quoted name.
template <class Plain, class Quoted> void Scan(const String& s, Plain visit, Quoted quoted) {
    size_t i = 0, plainStart = 0;
    while (i < s.size()) {
        const char c = s[i];
        size_t next = PastComment(s, i);
        if (next == i && (c == '\'' || c == '"' || c == '[' || c == '`'))
            next = PastQuoted(s, i, c == '[' ? ']' : c);
        if (next == i) {
            ++i;
            continue;
        }
        // The stretch before a quote or comment goes out first, so callbacks see the text in
        // order. For "a 'x' b" the calls are (0, 2) and (5, 7); a stretch may be empty.
        visit(plainStart, i);
        if (c == '"') quoted(i, next);
        i = plainStart = next;
    }
    visit(plainStart, s.size());
}

// The suffix is compared as given and must be written in folded form. A text that is nothing but
// the suffix does not match, so BaseTableName cannot make an empty name of ".db".
bool EndsWithFolded(const String& s, const char* suffix) {
    const String f = FoldCase(s), x = suffix;
    return f.size() > x.size() && f.compare(f.size() - x.size(), x.size(), x) == 0;
}


// Calls `found(start, end)` for every parameter marker outside quotes and
// comments, :name or ?, in the order they are written.
template <class Found> void ForEachMarker(const String& sql, Found found) {
    Scan(
        sql,
        [&](size_t start, size_t end) {
            for (size_t i = start; i < end; ++i) {
                if (sql[i] == '?') found(i, i + 1);
                // In "a::int" neither colon starts a marker: the second has a colon before it, and
                // the first is dropped below because no name follows it.
                if (sql[i] != ':' || (i > start && sql[i - 1] == ':')) continue;
                size_t j = i + 1;
                while (j < end && IsNameChar(sql[j])) ++j;
                if (j == i + 1) continue;
                found(i, j);
                i = j - 1;
            }
        },
        [](size_t, size_t) {});
}
}  // namespace

std::vector<String> ParamNames(const String& sql) {
    std::vector<String> names;
    ForEachMarker(sql, [&](size_t start, size_t end) {
        if (sql[start] == '?') return;
        const String name = sql.substr(start + 1, end - start - 1);
        bool known = false;
        // The first spelling is kept: ":id" and ":ID" give "id" alone.
        for (const String& n : names) known = known || SameTextFolded(n, name);
        if (!known) names.push_back(name);
    });
    return names;
}

namespace {
template <class Mark> TPositionalSql ReplaceMarkers(const String& sql, Mark mark) {
    TPositionalSql out;
    size_t copied = 0;
    ForEachMarker(sql, [&](size_t start, size_t end) {
        const String replacement = mark(out.Markers.size() + 1);
        out.Text += sql.substr(copied, start - copied) + replacement;
        // Taken after the replacement is appended. "a = :CustNo" becomes "a = ?" with the shift
        // (5, -6): one byte in place of seven.
        out.Shifts.emplace_back(out.Text.size(), static_cast<long>(replacement.size()) - static_cast<long>(end - start));
        out.Markers.push_back(sql[start] == '?' ? String() : sql.substr(start, end - start));
        copied = end;
    });
    out.Text += sql.substr(copied);
    return out;
}
}  // namespace

TPositionalSql PositionalParams(const String& sql) {
    return ReplaceMarkers(sql, [](size_t) { return String("?"); });
}

// A repeated name gets a new number each time: ":a + :a" becomes "$1 + $2", with ":a" twice in
// Markers, so a value is needed for each place.
TPositionalSql NumberedParams(const String& sql) {
    return ReplaceMarkers(sql, [](size_t number) { return "$" + std::to_string(number); });
}

std::optional<size_t> SecondStatementAt(const String& sql) {
    std::optional<size_t> second;
    bool ended = false;
    auto visit = [&](size_t start, size_t end) {
        for (size_t i = start; i < end && !second; ++i) {
            if (sql[i] == ';') ended = true;
            else if (ended && !std::isspace(static_cast<unsigned char>(sql[i]))) second = i;
        }
    };
    // Scan has already handed over the plain text before this name, so a semicolon there is known
    // by now.
    Scan(sql, visit, [&](size_t start, size_t) {
        if (ended && !second) second = start;
    });
    return second;
}

String FirstStatement(const String& sql) {
    std::optional<size_t> end;
    Scan(
        sql,
        [&](size_t start, size_t stop) {
            for (size_t i = start; i < stop && !end; ++i)
                if (sql[i] == ';') end = i;
        },
        [](size_t, size_t) {});
    return end ? sql.substr(0, *end) : sql;
}

String QuoteName(const String& name) {
    String q = "\"";
    for (char c : name) q += c == '"' ? String("\"\"") : String(1, c);
    return q + "\"";
}

String BaseTableName(const String& fileName) {
    // One ending at most is taken off: "a.db.dbf" becomes "a.db".
    for (const char* ext : {".dbf", ".db"})
        if (EndsWithFolded(fileName, ext)) return fileName.substr(0, fileName.size() - String(ext).size());
    return fileName;
}

TRewrittenSql RewriteFileNames(const String& sql,
                               const std::function<std::optional<String>(const String&)>& tableFor) {
    TRewrittenSql out;
    size_t copied = 0;
    Scan(
        sql, [](size_t, size_t) {},
        [&](size_t start, size_t end) {
            String inner;
            for (size_t i = start + 1; i + 1 < end; ++i) {
                inner += sql[i];
                if (sql[i] == '"') ++i;  // a doubled mark stands for one
            }
            if (!EndsWithFolded(inner, ".db") && !EndsWithFolded(inner, ".dbf")) return;
            const auto table = tableFor(inner);
            // copied stays where it is, so the name goes out unchanged with the next piece of
            // text.
            if (!table) return;
            out.Text += sql.substr(copied, start - copied);
            const String replacement = QuoteName(*table);
            out.Text += replacement;
            out.Shifts.emplace_back(out.Text.size(), static_cast<long>(replacement.size()) - static_cast<long>(end - start));
            copied = end;
        });
    out.Text += sql.substr(copied);
    return out;
}

TRewrittenSql RewriteUnquotedNames(const String& sql,
                                   const std::function<std::optional<String>(const String&)>& nameFor) {
    TRewrittenSql out;
    size_t copied = 0;
    Scan(
        sql,
        [&](size_t start, size_t end) {
            for (size_t i = start; i < end; ++i) {
                if (!IsNameChar(sql[i])) continue;
                size_t j = i;
                while (j < end && IsNameChar(sql[j])) ++j;
                // A parameter's name, a type after "::" and a number stay.
                const bool marker = i > start && (sql[i - 1] == ':' || sql[i - 1] == '$');
                const auto name = marker || std::isdigit(static_cast<unsigned char>(sql[i]))
                                      ? std::nullopt
                                      : nameFor(sql.substr(i, j - i));
                if (name) {
                    out.Text += sql.substr(copied, i - copied);
                    const String replacement = QuoteName(*name);
                    out.Text += replacement;
                    out.Shifts.emplace_back(out.Text.size(),
                                            static_cast<long>(replacement.size()) - static_cast<long>(j - i));
                    copied = j;
                }
                // The whole run is passed, replaced or not; otherwise the "e5" of "1e5" would be
                // looked up as a name.
                i = j - 1;
            }
        },
        [](size_t, size_t) {});
    out.Text += sql.substr(copied);
    return out;
}

// With "Employee.db" in quotation marks cut to "Employee" and ending at 24 in Text, the shift is
// (24, -3), and offset 25 maps back to 28. An offset inside a replacement is not moved by that
// replacement's own shift. A negative offset, meaning no position, is passed through.
int TRewrittenSql::OriginalOffset(int offset) const {
    if (offset < 0) return offset;
    long shift = 0;
    for (const auto& [at, added] : Shifts)
        if (static_cast<size_t>(offset) >= at) shift += added;
    return static_cast<int>(offset - shift);
}
