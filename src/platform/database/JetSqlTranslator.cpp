#include "platform/database/JetSqlTranslator.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/database/ExternalDatabase.h"
#include "platform/database/GbkCollation.h"
#include "platform/database/StoredDate.h"

namespace platform {
namespace {

struct Token {
    enum class Kind { Space, Text, Name, Word, DateLiteral, Symbol };
    Kind kind;
    std::string text;    // as written (Text: with its quotes)
    std::string value;   // Text: the value between the quotes; Name and Word: the name
    std::string suffix;  // text added after the token when it is written out
};
using Kind = Token::Kind;

bool IsWordByte(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

// Reads a quoted run that ends at `close`, a doubled `close` standing for one.
std::size_t ReadQuoted(const std::string& sql, std::size_t at, char close, std::string& value)
{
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
            std::size_t close = sql.find('#', i + 1);
            i = close == std::string::npos ? sql.size() : close + 1;
            token.value = sql.substr(start + 1, i - start - 2);
            token.kind = Kind::DateLiteral;
        } else if (IsWordByte(c)) {
            while (i < sql.size() && IsWordByte((unsigned char)sql[i])) ++i;
            token.kind = Kind::Word;
            token.value = sql.substr(start, i - start);
        } else {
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

std::string QuotedName(const std::string& name)
{
    std::string text = "\"";
    for (char c : name) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

// Rule 5: a text that reads as a date becomes the stored date text.
void MakeStoredDate(Token* token)
{
    CalendarDate date;
    if (token && token->kind == Kind::Text && ParseDateText(token->value, date)) {
        token->value = StoredDateText(date);
        token->text = SqlText(token->value);
    }
}

class Translation {
public:
    explicit Translation(const std::string& sql) : tokens_(Tokenize(sql))
    {
        for (std::size_t i = 0; i < tokens_.size(); ++i)
            if (tokens_[i].kind != Kind::Space) significant_.push_back(&tokens_[i]);
    }

    std::string Run()
    {
        ConvertLiterals();
        ConvertComparisons();
        ConvertInsertedDates();
        CollateOrderTerms();
        std::string out;
        for (const Token& token : tokens_) out += token.text + token.suffix;
        return out;
    }

private:
    Token* At(std::size_t i) { return i < significant_.size() ? significant_[i] : nullptr; }

    // Rules 1 to 3.
    void ConvertLiterals()
    {
        for (Token& token : tokens_) {
            CalendarDate date;
            if (token.kind == Kind::DateLiteral && ParseDateText(token.value, date)) {
                token.kind = Kind::Text;
                token.value = StoredDateText(date);
                token.text = SqlText(token.value);
            } else if (IsKeyword(token, "true") || IsKeyword(token, "false")) {
                token.text = IsKeyword(token, "true") ? "1" : "0";
            } else if (token.kind == Kind::Name) {
                token.text = QuotedName(token.value);
            }
        }
    }

    // Rules 4 to 6.
    void ConvertComparisons()
    {
        for (std::size_t i = 1; i + 1 < significant_.size(); ++i) {
            Token& op = *significant_[i];
            if (!IsComparison(op)) continue;
            Token* left = significant_[i - 1];
            Token* right = significant_[i + 1];
            if (IsKeyword(op, "like")) {
                if (right->kind != Kind::Text || IsKeyword(*left, "not") ||
                    right->value.find_first_of("%_") != std::string::npos)
                    continue;
                op.text = "=";
            }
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
        const std::string collate = std::string(" COLLATE ") + kGbkCollationName + " ";
        for (std::size_t i = 0; i + 1 < significant_.size(); ++i) {
            if (!IsKeyword(*significant_[i], "order") || !IsKeyword(*significant_[i + 1], "by"))
                continue;
            int depth = 0;
            Token* last = nullptr;
            int termTokens = 0;
            for (std::size_t j = i + 2; j <= significant_.size(); ++j) {
                Token* token = At(j);
                bool endsClause =
                    !token || (depth == 0 && (IsSymbol(*token, ")") || IsKeyword(*token, "limit") ||
                                              IsSymbol(*token, ";")));
                bool endsTerm = endsClause ||
                                (depth == 0 && (IsSymbol(*token, ",") || IsKeyword(*token, "asc") ||
                                                IsKeyword(*token, "desc")));
                if (endsTerm && last) {
                    if (termTokens != 1 || !IsDateColumn(last)) last->suffix += collate;
                    last = nullptr;
                }
                if (endsTerm) termTokens = 0;
                if (endsClause) break;
                if (IsSymbol(*token, "("))
                    ++depth;
                else if (IsSymbol(*token, ")"))
                    --depth;
                if (!IsSymbol(*token, ",") && !IsKeyword(*token, "asc") &&
                    !IsKeyword(*token, "desc")) {
                    last = token;
                    ++termTokens;
                }
            }
        }
    }

    std::vector<Token> tokens_;
    std::vector<Token*> significant_;
};

}  // namespace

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

}  // namespace platform
