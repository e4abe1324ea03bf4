/*
 * Rewrites a UTF-8 Jet SQL statement for SQLite by editing tokens rather than parsing a grammar.
 * Tokenize splits the statement into tokens that keep every byte, spaces included, so Text can
 * join each token's text and suffix back into the statement. A Translation keeps those tokens and,
 * in significant_, pointers to the non-space ones, and every pass works by indices into
 * significant_. The passes run in a fixed order: literals come first, so date literals are already
 * quoted texts when comparisons, inserted values and ORDER BY terms are rewritten; the later
 * passes mostly append suffixes.
 */
#include "platform/database/JetSqlTranslator.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/database/ExternalDatabase.h"
#include "platform/database/GbkCollation.h"
#include "platform/database/StoredDate.h"

namespace platform {
namespace {

// A piece of the statement that the passes rewrite in place; the output is each token's text
// followed by its suffix, in statement order.
struct Token {
    enum class Kind { Space, Text, Name, Word, DateLiteral, Symbol };
    Kind kind;
    std::string text;    // as written (Text: with its quotes)
    std::string value;   // Text: the value between the quotes; Name and Word: the name
    std::string suffix;  // text added after the token when it is written out
};
using Kind = Token::Kind;

// Bytes of 0x80 and above count as word bytes, so a UTF-8 column name written without brackets
// reads as one Word token.
bool IsWordByte(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

// Reads a quoted run that ends at `close`, a doubled `close` standing for one.
std::size_t ReadQuoted(const std::string& sql, std::size_t at, char close, std::string& value)
{
    // Starts after the opening quote and returns the index after the closing one, or the text's
    // end when the quote is never closed. Example: 'O''Neil' gives the value O'Neil. A ] is never
    // doubled, so [a]]b] closes at the first ] with the value a.
    std::size_t i = at + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            if (i + 1 < sql.size() && sql[i + 1] == close && close != ']') {
                value += close;
                i += 2;
                continue;
            }
            return i + 1;
        }
        value += sql[i++];
    }
    return i;
}

// Every byte lands in exactly one token, so joining the tokens' texts gives back the statement
// unchanged.
std::vector<Token> Tokenize(const std::string& sql)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < sql.size()) {
        unsigned char c = (unsigned char)sql[i];
        std::size_t start = i;
        Token token{Kind::Symbol, "", "", ""};
        if (std::isspace(c)) {
            while (i < sql.size() && std::isspace((unsigned char)sql[i])) ++i;
            token.kind = Kind::Space;
        } else if (c == '\'') {
            i = ReadQuoted(sql, i, '\'', token.value);
            token.kind = Kind::Text;
        } else if (c == '[' || c == '"') {
            i = ReadQuoted(sql, i, c == '[' ? ']' : '"', token.value);
            token.kind = Kind::Name;
        } else if (c == '#') {
            // A date literal runs to the next #, and its value is what lies between the two;
            // #2018/05/12# gives 2018/05/12.
            std::size_t close = sql.find('#', i + 1);
            i = close == std::string::npos ? sql.size() : close + 1;
            token.value = sql.substr(start + 1, i - start - 2);
            token.kind = Kind::DateLiteral;
        } else if (IsWordByte(c)) {
            while (i < sql.size() && IsWordByte((unsigned char)sql[i])) ++i;
            token.kind = Kind::Word;
            token.value = sql.substr(start, i - start);
        } else {
            // Two-character operators are taken whole, so <= is one Symbol that IsComparison
            // recognises; any other byte is a Symbol of its own.
            static const char* const pairs[] = {"<=", ">=", "<>", "!=", "==", "||"};
            i += std::any_of(std::begin(pairs), std::end(pairs),
                             [&](const char* p) { return sql.compare(i, 2, p) == 0; })
                     ? 2
                     : 1;
        }
        token.text = sql.substr(start, i - start);
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Matches Word tokens only, so a bracketed [from] never counts as the keyword. Only the token's
// bytes are lowered, so `keyword` must be given in lower case.
bool IsKeyword(const Token& token, const char* keyword)
{
    if (token.kind != Kind::Word || token.value.size() != std::char_traits<char>::length(keyword))
        return false;
    for (std::size_t i = 0; i < token.value.size(); ++i)
        if (std::tolower((unsigned char)token.value[i]) != keyword[i]) return false;
    return true;
}

bool IsSymbol(const Token& token, const char* symbol)
{
    return token.kind == Kind::Symbol && token.text == symbol;
}

bool IsComparison(const Token& token)
{
    static const char* const operators[] = {"=", "==", "<>", "!=", "<", ">", "<=", ">="};
    return IsKeyword(token, "like") ||
           std::any_of(std::begin(operators), std::end(operators),
                       [&](const char* op) { return IsSymbol(token, op); });
}

// <> and != count too, so a text compared by inequality also gets NOCASE.
bool IsEquality(const Token& token)
{
    return IsSymbol(token, "=") || IsSymbol(token, "==") || IsSymbol(token, "<>") ||
           IsSymbol(token, "!=");
}

bool IsDateColumn(const Token* token)
{
    return token && (token->kind == Kind::Name || token->kind == Kind::Word) &&
           IsDateColumnName(token->value);
}

// A column that holds only numbers in every table that has it (the schema's CHECKs), which
// order alike in any collation.
bool IsNumberColumn(const Token* token)
{
    static const char* const names[] = {
        (const char*)u8"借书次数",   (const char*)u8"未还本数", (const char*)u8"可借天数",
        (const char*)u8"可续借次数", (const char*)u8"书刊定价", (const char*)u8"被借次数",
        (const char*)u8"续借次数",   (const char*)u8"列宽",     (const char*)u8"对齐",
        (const char*)u8"图片索引",   (const char*)u8"位置",     (const char*)u8"显示否"};
    // "id" matches in any letter case; the listed names match only exactly.
    if (!token || (token->kind != Kind::Name && token->kind != Kind::Word)) return false;
    return IsKeyword(*token, "id") ||
           std::any_of(std::begin(names), std::end(names),
                       [&](const char* name) { return token->value == name; });
}

// A bracketed Jet name becomes a double-quoted identifier with any inner quote doubled: [a"b]
// gives "a""b".
std::string QuotedName(const std::string& name)
{
    std::string text = "\"";
    for (char c : name) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

// Rule 5: a text that reads as a date becomes the stored date text.
void MakeStoredDate(Token* token)
{
    // Only a quoted text that ParseDateText accepts changes; a number, a name or a text that reads
    // as no date stays as written. The text is rebuilt through SqlText so the new value is quoted
    // again.
    CalendarDate date;
    if (token && token->kind == Kind::Text && ParseDateText(token->value, date)) {
        token->value = StoredDateText(date);
        token->text = SqlText(token->value);
    }
}

// The passes append to suffixes, so running them twice would, for one, add a COLLATE twice; the
// free functions at the end build one Translation per call.
class Translation {
public:
    // significant_ points into tokens_, which no pass resizes afterwards, so the pointers stay
    // valid. Indices into significant_ skip spaces, so At(i + 1) is the next word or symbol.
    explicit Translation(const std::string& sql) : tokens_(Tokenize(sql))
    {
        for (std::size_t i = 0; i < tokens_.size(); ++i)
            if (tokens_[i].kind != Kind::Space) significant_.push_back(&tokens_[i]);
    }

    std::string Run()
    {
        // Literals go first because the later passes look for Text tokens, which date literals
        // only become here.
        ConvertLiterals();
        ConvertComparisons();
        ConvertInsertedDates();
        CollateOrderTerms();
        return Text();
    }

    // The ORDER BY of a select of one table, for OrderOfSelect.
    SelectOrder OrderOfSelect()
    {
        // Only the literals are converted, so the column and term texts come back with quoted
        // names and stored dates but without any COLLATE.
        ConvertLiterals();
        const std::size_t from = TopLevel("from");
        const std::size_t order = TopLevel("order");
        // Anything other than a plain read of one table gives an empty SelectOrder: DISTINCT, a
        // missing FROM or ORDER BY, ORDER right after FROM, or a keyword or symbol where the table
        // should be.
        if (!At(0) || !IsKeyword(*At(0), "select") || (At(1) && IsKeyword(*At(1), "distinct")) ||
            from == kNone || order == kNone || order < from + 2 || !IsOrderBy(order) ||
            !IsPlainName(At(from + 1)))
            return {};
        // Nothing but the condition between the table and the order: no second table, no alias.
        if (order != from + 2 && !IsKeyword(*At(from + 2), "where")) return {};
        // TopLevel skips parentheses, so these words inside a subquery in the condition do not
        // refuse the select.
        for (const char* clause :
             {"group", "having", "limit", "offset", "union", "intersect", "except", "join"})
            if (TopLevel(clause) != kNone) return {};
        SelectOrder select;
        select.table = At(from + 1)->value;
        // The result columns, split at top-level commas and kept as written.
        for (const TermSpan& column : Spans(1, from)) select.columns.push_back(TextOf(column));
        for (const TermSpan& term : OrderTerms(order)) {
            OrderTerm made;
            made.expression = TextOf(term);
            // Only a term that is one plain name gives a column; an expression or a qualified name
            // leaves it empty.
            if (term.first == term.last && IsPlainName(significant_[term.first]))
                made.column = significant_[term.first]->value;
            // Example: "order by 借书日期 desc, 书名" gives a first term read as a date and descending,
            // and a second term read as text.
            made.asText = !IsLoneDateOrNumberColumn(term);
            made.descending = term.descending;
            select.terms.push_back(std::move(made));
        }
        return select;
    }

    // Rules 1 to 6, text order terms in NOCASE order, the extra result columns added before
    // the statement's FROM, the condition joined to its own, the tail at its end.
    std::string InColumnOrder(const std::vector<std::string>& extraColumns,
                              const std::string& condition, const std::string& tail)
    {
        // Unlike Run, text order terms here get NOCASE instead of the GBK collation; the same lone
        // date and number columns are left bare.
        ConvertLiterals();
        ConvertComparisons();
        ConvertInsertedDates();
        const std::size_t from = TopLevel("from");
        const std::size_t where = TopLevel("where");
        const std::size_t order = TopLevel("order");
        if (order != kNone && IsOrderBy(order)) {
            const std::vector<TermSpan> terms = OrderTerms(order);
            for (const TermSpan& term : terms)
                if (!IsLoneDateOrNumberColumn(term))
                    significant_[term.last]->suffix += " COLLATE NOCASE ";
            if (!terms.empty()) {
                // Rows alike in every term come by rowid, whichever way SQLite reads them.
                std::size_t end = terms.back().last;
                // The rowid follows the last term's asc or desc when it has one: "order by 书名
                // desc" becomes "order by 书名 COLLATE NOCASE  desc, rowid".
                if (At(end + 1) &&
                    (IsKeyword(*At(end + 1), "asc") || IsKeyword(*At(end + 1), "desc")))
                    ++end;
                significant_[end]->suffix += ", rowid";
            }
        }
        // Extra columns go after the token just before FROM, which ends the last result column; a
        // statement with no FROM, or with FROM first, gets none.
        if (from != kNone && from > 0)
            for (const std::string& column : extraColumns)
                significant_[from - 1]->suffix += ", " + column;
        if (!condition.empty() && from != kNone && At(from + 1)) {
            const std::size_t end = order != kNone ? order : significant_.size();
            // When WHERE has a condition after it, that condition goes in parentheses and the new
            // one is joined with AND, so an OR in either cannot bind across them. The closing
            // parenthesis follows the token before ORDER, or the statement's last token.
            if (where != kNone && where + 1 < end) {
                significant_[where]->suffix += " (";
                significant_[end - 1]->suffix += ") AND (" + condition + ") ";
            } else {
                // Without a condition of its own, the WHERE is placed right after the table token.
                significant_[from + 1]->suffix += " WHERE " + condition + " ";
            }
        }
        // The tail follows the last significant token, after any suffix already there, so it ends
        // the statement.
        if (!tail.empty() && !significant_.empty()) significant_.back()->suffix += " " + tail;
        return Text();
    }

    // Rules 1 to 6 on the statement's FROM and WHERE, with other result columns and the
    // condition joined to its own, without its ORDER BY.
    std::string Selecting(const std::string& resultColumns, const std::string& condition)
    {
        // FROM and ORDER are found before InColumnOrder runs; that method changes only texts and
        // suffixes, so these indices still hold afterwards.
        const std::size_t from = TopLevel("from");
        const std::size_t order = TopLevel("order");
        if (from == kNone) return {};
        InColumnOrder({}, condition, "");
        std::string text = "select " + resultColumns + " ";
        // Walks tokens_ directly from FROM up to ORDER, so the spaces between come along.
        // Everything from ORDER on, suffixes included, is left out.
        const Token* end = order == kNone ? tokens_.data() + tokens_.size() : significant_[order];
        for (const Token* token = significant_[from]; token < end; ++token)
            text += token->text + token->suffix;
        return text;
    }

private:
    Token* At(std::size_t i) { return i < significant_.size() ? significant_[i] : nullptr; }

    // Rules 1 to 3.
    void ConvertLiterals()
    {
        // Every token is visited, spaces included. A date literal that does not parse stays a
        // DateLiteral written with its # signs.
        for (Token& token : tokens_) {
            CalendarDate date;
            if (token.kind == Kind::DateLiteral && ParseDateText(token.value, date)) {
                token.kind = Kind::Text;
                token.value = StoredDateText(date);
                token.text = SqlText(token.value);
            } else if (IsKeyword(token, "true") || IsKeyword(token, "false")) {
                // Only the written text changes; the token stays a Word whose value is still true
                // or false.
                token.text = IsKeyword(token, "true") ? "1" : "0";
            } else if (token.kind == Kind::Name) {
                token.text = QuotedName(token.value);
            }
        }
    }

    // Rules 4 to 6.
    void ConvertComparisons()
    {
        // Each operator sees only the tokens right before and after it, so in `t.col = 'x'` the
        // left side is col. The first and last tokens are never taken as operators.
        for (std::size_t i = 1; i + 1 < significant_.size(); ++i) {
            Token& op = *significant_[i];
            if (!IsComparison(op)) continue;
            Token* left = significant_[i - 1];
            Token* right = significant_[i + 1];
            if (IsKeyword(op, "like")) {
                // LIKE turns into = only for a text without % or _ that does not follow NOT; any
                // other LIKE stays as written.
                if (right->kind != Kind::Text || IsKeyword(*left, "not") ||
                    right->value.find_first_of("%_") != std::string::npos)
                    continue;
                op.text = "=";
            }
            // A date column on either side turns a date text on either side into the stored date
            // text, and no NOCASE is added.
            if (IsDateColumn(left) || IsDateColumn(right)) {
                MakeStoredDate(left);
                MakeStoredDate(right);
            } else if (IsEquality(op) || op.text == "=") {
                Token* text = right->kind == Kind::Text  ? right
                              : left->kind == Kind::Text ? left
                                                         : nullptr;
                if (text && text->suffix.empty()) text->suffix = " COLLATE NOCASE ";
            }
        }
    }

    // Rule 5 for insert into t (columns) values (values).
    void ConvertInsertedDates()
    {
        // Applies only to a statement that starts with INSERT; the first parenthesised list is
        // taken as the columns and matched by position with the list after VALUES.
        if (!At(0) || !IsKeyword(*At(0), "insert")) return;
        std::size_t i = 0;
        while (At(i) && !IsSymbol(*At(i), "(")) ++i;
        std::vector<bool> isDate;
        for (++i; At(i) && !IsSymbol(*At(i), ")"); ++i)
            if (!IsSymbol(*At(i), ",")) isDate.push_back(IsDateColumn(At(i)));
        while (At(i) && !IsKeyword(*At(i), "values")) ++i;
        if (!At(i) || !At(i + 1) || !IsSymbol(*At(i + 1), "(")) return;
        std::size_t position = 0;
        int depth = 0;
        std::vector<Token*> value;
        // Values split at commas outside nested parentheses, so f(a, b) is one value. Only a
        // one-token value at a date column's position is converted; an expression is left alone.
        for (i += 2; At(i); ++i) {
            Token* token = At(i);
            bool ends = depth == 0 && (IsSymbol(*token, ",") || IsSymbol(*token, ")"));
            if (ends) {
                if (value.size() == 1 && position < isDate.size() && isDate[position])
                    MakeStoredDate(value[0]);
                value.clear();
                ++position;
                if (IsSymbol(*token, ")")) break;
                continue;
            }
            depth += IsSymbol(*token, "(") ? 1 : IsSymbol(*token, ")") ? -1 : 0;
            value.push_back(token);
        }
    }

    // Rule 7. A date column alone is left as it is: its stored text orders as the dates do
    // and its index serves the sort.
    void CollateOrderTerms()
    {
        // Looks at every ORDER BY, those in subqueries too, and appends the GBK collation to the
        // last token of each term that is not a lone date or number column.
        const std::string collate = std::string(" COLLATE ") + kGbkCollationName + " ";
        for (std::size_t i = 0; i + 1 < significant_.size(); ++i) {
            if (!IsOrderBy(i)) continue;
            for (const TermSpan& term : OrderTerms(i))
                if (!IsLoneDateOrNumberColumn(term)) significant_[term.last]->suffix += collate;
        }
    }

    // TopLevel's answer when the keyword is absent; callers test for it before using the index.
    static constexpr std::size_t kNone = (std::size_t)-1;

    // One term of an ORDER BY: its first and last significant tokens (before any asc or desc).
    struct TermSpan {
        std::size_t first = 0;
        std::size_t last = 0;
        bool descending = false;
    };

    bool IsOrderBy(std::size_t i)
    {
        // At(i + 1) is tested first, so significant_[i] is read only when i is in range.
        return At(i + 1) && IsKeyword(*significant_[i], "order") && IsKeyword(*At(i + 1), "by");
    }

    // A date or number column alone, also when named with its table ("借还表.借书日期"):
    // its values order alike in every collation.
    bool IsLoneDateOrNumberColumn(const TermSpan& term)
    {
        // A qualified column is exactly three tokens: a plain name, a dot and the column. A longer
        // expression never counts.
        const bool qualified = term.last == term.first + 2 &&
                               IsPlainName(significant_[term.first]) &&
                               IsSymbol(*significant_[term.first + 1], ".");
        const Token* column = significant_[term.last];
        return (term.first == term.last || qualified) &&
               (IsDateColumn(column) || IsNumberColumn(column));
    }

    static bool IsPlainName(const Token* token)
    {
        // These keywords do not count as names, so OrderOfSelect refuses a FROM followed directly
        // by WHERE.
        static const char* const keywords[] = {"where", "order", "select", "from", "by", "as"};
        if (!token || (token->kind != Kind::Name && token->kind != Kind::Word)) return false;
        return std::none_of(std::begin(keywords), std::end(keywords),
                            [&](const char* keyword) { return IsKeyword(*token, keyword); });
    }

    // The first significant token that is the keyword outside every parenthesis; kNone if none.
    std::size_t TopLevel(const char* keyword)
    {
        // Parentheses raise and lower the depth, so a keyword inside a subquery or a function call
        // is skipped; the first top-level match wins.
        int depth = 0;
        for (std::size_t i = 0; i < significant_.size(); ++i) {
            const Token& token = *significant_[i];
            if (IsSymbol(token, "("))
                ++depth;
            else if (IsSymbol(token, ")"))
                --depth;
            else if (depth == 0 && IsKeyword(token, keyword))
                return i;
        }
        return kNone;
    }

    // The terms of the ORDER BY whose "order" is significant token `at`: up to the clause's
    // end (the statement's, a closing parenthesis, a limit or a semicolon).
    std::vector<TermSpan> OrderTerms(std::size_t at) { return Spans(at + 2, significant_.size()); }

    // The comma-separated expressions of significant tokens first to end (excluded), each
    // without a trailing asc or desc, up to the end or a closing parenthesis, a limit or a
    // semicolon outside every parenthesis.
    std::vector<TermSpan> Spans(std::size_t first, std::size_t end)
    {
        std::vector<TermSpan> terms;
        TermSpan term;
        bool started = false;
        int depth = 0;
        // j runs one past the end, where the null token ends the last term as a clause end would.
        // Example: "a desc, f(b, c)" gives a descending a and a second term from f to the closing
        // parenthesis, its inner comma skipped at depth 1.
        for (std::size_t j = first; j <= end; ++j) {
            Token* token = j < end ? At(j) : nullptr;
            const bool endsClause =
                !token || (depth == 0 && (IsSymbol(*token, ")") || IsKeyword(*token, "limit") ||
                                          IsSymbol(*token, ";")));
            // A closing parenthesis at depth 0 belongs to an enclosing subquery, so it ends the
            // terms rather than joining one.
            if (endsClause || (depth == 0 && IsSymbol(*token, ","))) {
                if (started) terms.push_back(term);
                started = false;
                term = TermSpan{};
                if (endsClause) break;
                continue;
            }
            // An asc or desc is kept out of the span; a later one in the same term overwrites the
            // flag.
            if (depth == 0 && (IsKeyword(*token, "asc") || IsKeyword(*token, "desc"))) {
                term.descending = IsKeyword(*token, "desc");
                continue;
            }
            if (IsSymbol(*token, "("))
                ++depth;
            else if (IsSymbol(*token, ")"))
                --depth;
            if (!started) term.first = j;
            term.last = j;
            started = true;
        }
        return terms;
    }

    // The span's tokens as written after rules 1 to 3, the blanks between them included.
    std::string TextOf(const TermSpan& span) const
    {
        std::string text;
        // Walks tokens_ by pointer from the first token to the last, so the spaces between come
        // along; suffixes are left out.
        for (const Token* token = significant_[span.first]; token <= significant_[span.last];
             ++token)
            text += token->text;
        return text;
    }

    std::string Text() const
    {
        std::string out;
        for (const Token& token : tokens_) out += token.text + token.suffix;
        return out;
    }

    // Every token in statement order; significant_ holds pointers to the non-space ones.
    std::vector<Token> tokens_;
    std::vector<Token*> significant_;
};

}  // namespace

// The UTF-8 name must match exactly; letter case and a table prefix are not considered.
bool IsDateColumnName(const std::string& utf8Name)
{
    static const char* const names[] = {(const char*)u8"借书日期", (const char*)u8"应还日期",
                                        (const char*)u8"还书日期", (const char*)u8"入库日期"};
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* name) { return utf8Name == name; });
}

std::string TranslateJetSql(const std::string& utf8Statement)
{
    return Translation(utf8Statement).Run();
}

SelectOrder OrderOfSelect(const std::string& utf8Statement)
{
    return Translation(utf8Statement).OrderOfSelect();
}

std::string TranslateJetSqlInColumnOrder(const std::string& utf8Statement,
                                         const std::vector<std::string>& extraColumns,
                                         const std::string& condition, const std::string& tail)
{
    return Translation(utf8Statement).InColumnOrder(extraColumns, condition, tail);
}

std::string TranslateJetSqlSelecting(const std::string& utf8Statement,
                                     const std::string& resultColumns, const std::string& condition)
{
    return Translation(utf8Statement).Selecting(resultColumns, condition);
}

}  // namespace platform
