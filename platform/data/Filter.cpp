/*
 * Compiles a filter text into an SQL condition with bound values. The constructor reads the first
 * token; Compile then descends through Or, And and Not to Comparison, each looking at the one
 * current token and calling Advance once it has used it. Constants go into the SQL as question
 * marks and into bindings_ as values, in the same order, so the two must be produced together.
 * Field names are looked up in the given list and quoted, and a text that does not parse throws
 * EDatabaseError.
 */
#include "platform/data/Filter.h"

#include <cctype>
#include <optional>

#include "platform/data/CaseFold.h"
#include "platform/data/DBError.h"
#include "platform/data/Field.h"
#include "platform/data/SqlText.h"

namespace {
const char* kBadFilter = "Ошибка в условии фильтра в позиции %d: %s";
const char* kNoField = "Поле '%s' не найдено";

struct Token {
    enum Kind { End, Name, Text, Number, Operator, Open, Close } kind = End;
    String text;
    size_t at = 0;
};

// Serves one compilation. It keeps references to its arguments, so it must not outlive the call
// that made it, and the bindings are moved out at the end.
class FilterCompiler {
public:
    FilterCompiler(const String& filter, const TFilterOptions& options, const std::vector<TFilterField>& fields,
                   const TFoldExpression& fold, const SqlDialect& dialect)
        : s_(filter), options_(options), fields_(fields), fold_(fold), dialect_(dialect) {
        Advance();
    }

    TSqlCondition Compile() {
        TSqlCondition c;
        c.Sql = Or();
        // Or stops at the first token it cannot use, so anything left over, such as a second
        // comparison without AND, is an error. An empty filter fails earlier, in ReadOperand.
        if (token_.kind != Token::End) Fail("лишний текст");
        c.Bindings = std::move(bindings_);
        return c;
    }

private:
    // An operand: a field, or a constant waiting for the kind of the field it is compared with.
    struct Operand {
        const TFilterField* field = nullptr;
        std::optional<String> text;   // a string constant
        std::optional<String> number; // a number as written
        bool null = false;
    };

    [[noreturn]] void Fail(const char* what) const {
        // The position is that of the current token's first byte, counted from 1.
        throw EDatabaseError(Format(kBadFilter, static_cast<int>(token_.at) + 1, what));
    }

    bool IsWord(const char* word) const {
        return token_.kind == Token::Name && SameTextFolded(token_.text, word);
    }

    void Advance() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
        // The start is recorded before the token is read, so an unclosed string is reported at its
        // opening quote. In Name = 'abc that is position 8.
        token_ = {Token::End, "", i_};
        if (i_ >= s_.size()) return;
        const char c = s_[i_];
        if (c == '\'') {
            String text;
            for (++i_;; ++i_) {
                if (i_ >= s_.size()) Fail("строка не закрыта");
                if (s_[i_] == '\'') {
                    // Two quotes in a row stand for one: 'O''Neil' gives O'Neil. A single quote
                    // ends the string.
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
                        text += '\'';
                        ++i_;
                        continue;
                    }
                    ++i_;
                    break;
                }
                text += s_[i_];
            }
            token_ = {Token::Text, text, token_.at};
        } else if (c == '[' || c == '"') {
            // Brackets or double quotes allow a name with blanks in it; the text between them is
            // taken as it stands.
            const char close = c == '[' ? ']' : '"';
            const auto end = s_.find(close, i_ + 1);
            if (end == String::npos) Fail("имя поля не закрыто");
            token_ = {Token::Name, s_.substr(i_ + 1, end - i_ - 1), token_.at};
            i_ = end + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || ((c == '-' || c == '.') && i_ + 1 < s_.size() &&
                                                                   std::isdigit(static_cast<unsigned char>(s_[i_ + 1])))) {
            // Takes any run of digits and full stops after the first character. Whether it is a
            // number is judged in Bind, when the field's kind is known.
            size_t j = i_ + 1;
            while (j < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[j])) || s_[j] == '.')) ++j;
            token_ = {Token::Number, s_.substr(i_, j - i_), token_.at};
            i_ = j;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80)) {
            // Bytes with the high bit set count as letters, so Cyrillic field names need no
            // brackets.
            size_t j = i_;
            while (j < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[j])) || s_[j] == '_' || (s_[j] & 0x80))) ++j;
            token_ = {Token::Name, s_.substr(i_, j - i_), token_.at};
            i_ = j;
        } else if (c == '(' || c == ')') {
            token_ = {c == '(' ? Token::Open : Token::Close, String(1, c), token_.at};
            ++i_;
        } else {
            // The two-character signs come first; otherwise <= would be read as < and leave a
            // stray = behind.
            for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
                if (s_.compare(i_, std::char_traits<char>::length(op), op) == 0) {
                    token_ = {Token::Operator, op, token_.at};
                    i_ += token_.text.size();
                    return;
                }
            }
            Fail("непонятный знак");
        }
    }

    String Or() {
        String sql = And();
        while (IsWord("or")) {
            Advance();
            // And is called for both sides, so AND binds tighter: A = 1 or B = 2 and C = 3 becomes
            // (A OR (B AND C)). The brackets written here keep that grouping inside a larger
            // condition.
            sql = "(" + sql + " OR " + And() + ")";
        }
        return sql;
    }

    String And() {
        String sql = Not();
        while (IsWord("and")) {
            Advance();
            sql = "(" + sql + " AND " + Not() + ")";
        }
        return sql;
    }

    String Not() {
        if (IsWord("not")) {
            Advance();
            // NOT takes just the next comparison or bracketed group: not A = 1 and B = 2 negates
            // the first part only.
            return "(NOT " + Not() + ")";
        }
        if (token_.kind == Token::Open) {
            Advance();
            String sql = Or();
            if (token_.kind != Token::Close) Fail("нет закрывающей скобки");
            Advance();
            // No brackets are added, because what Comparison, And and Or return is already
            // enclosed in them.
            return sql;
        }
        return Comparison();
    }

    Operand ReadOperand() {
        Operand o;
        if (token_.kind == Token::Text) o.text = token_.text;
        else if (token_.kind == Token::Number) o.number = token_.text;
        else if (IsWord("null")) o.null = true;
        else if (token_.kind == Token::Name) o.field = FindField(token_.text);
        else Fail("ожидалось поле или значение");
        Advance();
        return o;
    }

    const TFilterField* FindField(const String& name) const {
        for (const TFilterField& f : fields_)
            if (SameTextFolded(f.Name, name)) return &f;
        throw EDatabaseError(Format(kNoField, name.c_str()));
    }

    bool CaseInsensitive() const { return options_.count(foCaseInsensitive) > 0; }

    // The column as compared: folded for case-insensitive strings, dates in
    // their full stored form whether or not the time was written.
    String Column(const TFilterField& f) const {
        const String q = QuoteName(f.Name);
        if (f.Kind.Type == ftDate) return dialect_.DateOf(q);
        if (f.Kind.Type == ftDateTime) return dialect_.DateTimeOf(q);
        return CaseInsensitive() && f.Kind.Type == ftString ? fold_(q) : q;
    }

    // Binds a constant in the stored form of the field it meets.
    String Bind(const Operand& o, const TFilterField& against) {
        // Needs a string or number constant; Comparison deals with null and with a second field
        // before it calls this.
        String text = o.text ? *o.text : *o.number;
        if (against.Kind.Type != ftString) {
            if (o.number)  // a number is written with a full stop; the field reads the locale's comma
                for (char& c : text)
                    if (c == '.') c = ',';
            // For a float field 1.5 is turned into 1,5 and parsed to the number. A constant that
            // does not fit the kind throws an error naming the field.
            bindings_.push_back(ParseFieldText(against.Kind, against.Name, text));
        } else {
            // Folded exactly when Column folds the field, so both sides are compared in the same
            // form. A number set against a string field stays as written, and the field's length
            // limit is not applied.
            bindings_.push_back(Variant(CaseInsensitive() ? FoldCase(text) : text));
        }
        return "?";
    }

    String Comparison() {
        const Operand left = ReadOperand();
        if (IsWord("is")) {
            Advance();
            const bool negated = IsWord("not");
            if (negated) Advance();
            if (!IsWord("null")) Fail("ожидалось null");
            Advance();
            if (!left.field) Fail("ожидалось поле");
            return "(" + QuoteName(left.field->Name) + (negated ? " IS NOT NULL)" : " IS NULL)");
        }
        if (token_.kind != Token::Operator) Fail("ожидался знак сравнения");
        const String op = token_.text;
        Advance();
        const Operand right = ReadOperand();

        // The constant may stand on either side; these two names say which is which, while left
        // and right keep the written order.
        const Operand& fieldSide = left.field ? left : right;
        const Operand& valueSide = left.field ? right : left;
        if (!fieldSide.field) Fail("в сравнении нет поля");
        // In SQL a comparison with null by = or <> is never true, so it is written as a null test
        // instead.
        if (valueSide.null) {
            if (op != "=" && op != "<>") Fail("null сравнивается только знаками = и <>");
            return "(" + QuoteName(fieldSide.field->Name) + (op == "=" ? " IS NULL)" : " IS NOT NULL)");
        }
        if (valueSide.field) return "(" + Column(*left.field) + " " + op + " " + Column(*right.field) + ")";

        const TFilterField& field = *fieldSide.field;
        // A trailing asterisk asks for texts that begin with the rest, unless the option turns it
        // off. It works with = and <> only; with other signs the asterisk is an ordinary
        // character.
        const bool partial = valueSide.text && field.Kind.Type == ftString && !valueSide.text->empty() &&
                             valueSide.text->back() == '*' && !options_.count(foNoPartialCompare) &&
                             (op == "=" || op == "<>");
        if (partial) {
            Operand prefix = valueSide;
            prefix.text->pop_back();
            // The prefix is bound twice because it occurs twice in the test, once for its length
            // and once for its text. For 'Sm*' both values are Sm, and the first two characters of
            // the field are compared with it.
            const String p1 = Bind(prefix, field), p2 = Bind(prefix, field);
            const String test = "substr(" + Column(field) + ", 1, length(" + p1 + ")) = " + p2;
            // For a null field the test is neither true nor false, and NOT leaves it so. The added
            // null test makes <> keep such rows, as they do not begin with the prefix.
            return op == "=" ? "(" + test + ")" : "(NOT (" + test + ") OR " + QuoteName(field.Name) + " IS NULL)";
        }
        const String value = Bind(valueSide, field);
        // The written order is kept because the sign depends on it: 5 < Qty is not Qty < 5.
        return left.field ? "(" + Column(field) + " " + op + " " + value + ")"
                          : "(" + value + " " + op + " " + Column(field) + ")";
    }

    const String& s_;
    const TFilterOptions& options_;
    const std::vector<TFilterField>& fields_;
    const TFoldExpression& fold_;
    const SqlDialect& dialect_;
    size_t i_ = 0;
    Token token_;
    std::vector<Variant> bindings_;
};
}  // namespace

TSqlCondition CompileFilter(const String& filter, const TFilterOptions& options,
                            const std::vector<TFilterField>& fields, const TFoldExpression& fold,
                            const SqlDialect& dialect) {
    return FilterCompiler(filter, options, fields, fold, dialect).Compile();
}
