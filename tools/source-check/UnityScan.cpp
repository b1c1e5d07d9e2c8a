// What a file declares at namespace scope, the macros it leaves defined,
// the namespaces it opens and uses, the identifiers it names and the
// headers it includes (UnityNames.h).
#include "UnityNames.h"

#include <cctype>
#include <cstddef>
#include <map>
#include <set>

namespace vq::sourcecheck {
namespace {

bool MacroLike(const std::string& name)
{
    if (name.size() < 2)
        return false;
    for (char c : name) {
        if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    }
    return true;
}

class Scanner {
public:
    explicit Scanner(const std::vector<Token>& tokens) : t_(tokens) {}

    FileNames Run()
    {
        while (i_ < t_.size()) {
            Scope();
            ++i_; // a stray closing brace
        }
        for (const auto& [name, line] : macros_)
            Add("#define " + name, line.first, true, true, DeclaredName::Kind::kMacro, line.second, false);
        for (std::size_t n = 0; n < t_.size(); ++n) {
            const bool defines = n >= 2 && t_[n - 2].opensDirective &&
                                 (t_[n - 1].text == "define" || t_[n - 1].text == "undef");
            if (t_[n].kind == TokenKind::kIdentifier && !defines)
                out_.identifiers.emplace(t_[n].text, t_[n].line);
        }
        return std::move(out_);
    }

private:
    bool At(const char* text, std::size_t ahead = 0) const
    {
        return i_ + ahead < t_.size() && t_[i_ + ahead].text == text;
    }

    // Up to the closing brace of the scope (left unread) or the end.
    void Scope()
    {
        while (i_ < t_.size()) {
            const Token& token = t_[i_];
            if (token.directive) {
                Directive();
            } else if (token.text == "}") {
                return;
            } else if (token.text == ";") {
                ++i_;
            } else if (token.text == "inline" && At("namespace", 1)) {
                ++i_;
            } else if (token.text == "namespace") {
                Namespace();
            } else if (token.text == "extern" && i_ + 2 < t_.size() && t_[i_ + 1].kind == TokenKind::kString &&
                       t_[i_ + 2].text == "{") {
                i_ += 3;
                Scope();
                ++i_;
            } else {
                Declaration();
            }
        }
    }

    // Whether the token at `n` belongs to the directive whose line is being read.
    bool InDirective(std::size_t n) const { return n < t_.size() && t_[n].directive && !t_[n].opensDirective; }

    void Directive()
    {
        const std::size_t hash = i_++;
        if (t_[hash].opensDirective && InDirective(i_) && InDirective(i_ + 1)) {
            const Token& what = t_[i_ + 1];
            if (t_[i_].text == "define" && what.kind == TokenKind::kIdentifier) {
                std::string body;
                for (std::size_t n = i_ + 2; InDirective(n); ++n)
                    body += t_[n].text + " ";
                macros_[what.text] = {what.line, body};
            } else if (t_[i_].text == "undef" && what.kind == TokenKind::kIdentifier) {
                macros_.erase(what.text);
            } else if (t_[i_].text == "include" && what.kind == TokenKind::kString && what.text.front() == '"') {
                out_.includes.push_back(what.value);
            }
        }
        while (InDirective(i_))
            ++i_;
    }

    void Namespace()
    {
        const int line = t_[i_].line;
        ++i_;
        std::vector<std::string> names;
        while (i_ < t_.size() && (t_[i_].kind == TokenKind::kIdentifier || t_[i_].text == "::")) {
            if (t_[i_].kind == TokenKind::kIdentifier && t_[i_].text != "inline")
                names.push_back(t_[i_].text);
            ++i_;
        }
        if (names.size() == 1 && At("=")) {
            // namespace io = a::b; an alias of the file's own, standing for
            // the namespace named.
            const std::size_t from = i_ + 1;
            SkipStatement();
            std::size_t to = i_;
            while (to > from && t_[to - 1].text == ";")
                --to;
            Add(names[0], line, true, true, DeclaredName::Kind::kAlias, "namespace " + Joined(from, to));
            return;
        }
        if (!At("{")) {
            SkipStatement();
            return;
        }
        ++i_;
        if (names.empty())
            ++anonymous_;
        for (const std::string& name : names) {
            // Each namespace it opens is a name of the one around it (once a file).
            const std::string path = Path();
            if (out_.namespaces.insert((path.empty() ? "" : path + "::") + name).second)
                Add(name, line, false, true, DeclaredName::Kind::kNamespace);
            path_.push_back(name);
        }
        Scope();
        ++i_;
        path_.resize(path_.size() - names.size());
        if (names.empty())
            --anonymous_;
    }

    // From an opening brace past its closing one.
    // From an opening brace past its closing one; a using-directive in a
    // function's body on the way is the namespace's (it opens the names to
    // the function, and so to what the other files' helpers meet there).
    void SkipBraces()
    {
        int depth = 0;
        while (i_ < t_.size()) {
            const std::string& s = t_[i_++].text;
            if (s == "{")
                ++depth;
            else if (s == "}" && --depth == 0)
                return;
            else if (s == "using" && i_ < t_.size() && t_[i_].text == "namespace")
                Using(i_ - 1);
        }
    }

    void SkipStatement()
    {
        int depth = 0;
        while (i_ < t_.size()) {
            const std::string& s = t_[i_].text;
            if (s == "{" || s == "(" || s == "[")
                ++depth;
            else if (s == "}" || s == ")" || s == "]") {
                if (depth == 0)
                    return;
                --depth;
            } else if (s == ";" && depth == 0) {
                ++i_;
                return;
            }
            ++i_;
        }
    }

    // The named namespaces being read, "vq::excel".
    std::string Path() const
    {
        std::string path;
        for (const std::string& part : path_)
            path += (path.empty() ? "" : "::") + part;
        return path;
    }

    void Add(const std::string& name, int line, bool own, bool defined,
             DeclaredName::Kind kind = DeclaredName::Kind::kOther, std::string detail = std::string(),
             bool inNamespace = true)
    {
        const std::string path = inNamespace ? Path() : std::string();
        DeclaredName declared;
        declared.key = (path.empty() ? "" : path + "::") + name;
        declared.line = line;
        declared.own = own || anonymous_ > 0;
        declared.kind = kind;
        declared.detail = std::move(detail);
        declared.defined = defined;
        out_.names.push_back(std::move(declared));
    }

    // The tokens from `from` up to `to` (not included), one blank between.
    std::string Joined(std::size_t from, std::size_t to) const
    {
        std::string text;
        for (std::size_t n = from; n < to && n < t_.size(); ++n)
            text += t_[n].text + " ";
        return text;
    }

    // The parameters between the bracket at `open` and its closing one,
    // ( ) or < >: each parameter's tokens without its name and default, an
    // array parameter as the pointer it is, a template parameter's name as
    // its place among them ("$0"); the names taken out into `names`.
    std::string Parameters(std::size_t open, std::vector<std::string>* names = nullptr) const
    {
        int count = 0, defaults = 0;
        std::vector<std::string> each;
        return Parameters(open, names, count, defaults, each);
    }

    // The same, with the number of parameters and of those with a default
    // (-1 parameters: a variadic list or pack).
    std::string Parameters(std::size_t open, std::vector<std::string>* names, int& count, int& defaults,
                           std::vector<std::string>& each) const
    {
        count = 0;
        defaults = 0;
        bool variadic = false;
        static const std::set<std::string> kBuiltIn = {"int", "double", "float", "char", "bool", "long",
                                                       "short", "unsigned", "signed", "auto", "void",
                                                       "class", "typename", "const", "volatile"};
        const std::string closing = t_[open].text == "<" ? ">" : ")";
        std::string types;
        std::vector<std::string> parameter;
        bool defaulted = false;
        bool array = false;
        int depth = 0;
        const auto close = [&] {
            if (parameter.size() > 1 && !kBuiltIn.count(parameter.back()) &&
                (std::isalpha(static_cast<unsigned char>(parameter.back()[0])) || parameter.back()[0] == '_')) {
                if (names)
                    names->push_back(parameter.back());
                parameter.pop_back();
            }
            std::string type;
            for (const std::string& p : parameter)
                type += (closing == ">" && p == "class" ? std::string("typename") : TemplatePlace(p)) + " ";
            if (array)
                type += "* ";
            each.push_back(type);
            types += type + ",";
            if (!(parameter.size() == 1 && parameter[0] == "void"))
                ++count;
            if (defaulted)
                ++defaults;
            parameter.clear();
            defaulted = false;
            array = false;
        };
        for (std::size_t n = open + 1; n < t_.size(); ++n) {
            const std::string& s = t_[n].text;
            if (depth == 0 && s == closing) {
                if (!parameter.empty())
                    close();
                break;
            }
            if (s == "." && t_[n + 1].text == "." && t_[n + 2].text == ".")
                variadic = true;
            if (depth == 0 && s == "[")
                array = true;
            const bool inArray = array;
            if (s == "(" || s == "[" || s == "{" || s == "<")
                ++depth;
            else if (s == ")" || s == "]" || s == "}" || s == ">")
                --depth;
            if (depth == 0 && s == ",") {
                close();
                continue;
            }
            if (depth == 0 && s == "=")
                defaulted = true;
            if (!defaulted && !inArray)
                parameter.push_back(s);
        }
        if (variadic)
            count = -1;
        return types;
    }

    std::string TemplatePlace(const std::string& token) const
    {
        for (std::size_t n = 0; n < templateNames_.size(); ++n) {
            if (templateNames_[n] == token)
                return "$" + std::to_string(n);
        }
        return token;
    }

    // One declaration or definition at namespace scope.
    void Declaration()
    {
        std::size_t start = i_;
        std::string templateHead;
        templateNames_.clear();
        if (t_[start].text == "template") {
            // template <...>: its parameters declare nothing here, but are
            // part of a function template's signature.
            if (start + 1 < t_.size() && t_[start + 1].text == "<")
                templateHead = "template < " + Parameters(start + 1, &templateNames_) + " > ";
            i_ = start + 1;
            int angle = 0;
            while (i_ < t_.size()) {
                const std::string& s = t_[i_++].text;
                if (s == "<")
                    ++angle;
                else if (s == ">" && --angle <= 0)
                    break;
            }
            start = i_;
        }
        if (start >= t_.size())
            return;
        const std::string& first = t_[start].text;
        const bool typedefed = first == "typedef";
        const std::size_t kind = typedefed ? start + 1 : start;
        const bool type = kind < t_.size() && (t_[kind].text == "struct" || t_[kind].text == "class" ||
                                               t_[kind].text == "union" || t_[kind].text == "enum");
        // The end of the declaration's head: its first ( = [ { ; at depth 0.
        std::size_t head = t_.size();
        std::size_t paren = t_.size();
        std::size_t afterBody = 0; // past a type's body
        bool assigned = false;
        bool body = false;
        int depth = 0;
        i_ = start;
        while (i_ < t_.size()) {
            const Token& token = t_[i_];
            const std::string& s = token.text;
            if (token.directive) {
                ++i_;
                continue;
            }
            if (depth == 0 && Attribute(i_)) {
                i_ = PastBrackets(i_ + (s == "[" ? 0 : 1));
                continue;
            }
            if (s == "(" || s == "[") {
                if (depth == 0 && head == t_.size())
                    head = i_;
                if (depth == 0 && s == "(" && paren == t_.size())
                    paren = i_;
                ++depth;
            } else if (s == ")" || s == "]") {
                --depth;
            } else if (depth == 0 && s == "=") {
                if (head == t_.size())
                    head = i_;
                assigned = true;
            } else if (depth == 0 && s == ";") {
                if (head == t_.size())
                    head = i_;
                ++i_;
                break;
            } else if (depth == 0 && s == "}") {
                if (head == t_.size())
                    head = i_;
                break;
            } else if (depth == 0 && s == "{") {
                if (head == t_.size())
                    head = i_;
                if (type && !assigned && paren == t_.size() && !body) {
                    if (t_[kind].text == "enum" && !(t_[kind + 1].text == "class" || t_[kind + 1].text == "struct"))
                        Enumerators(i_);
                    SkipBraces();
                    body = true;
                    afterBody = i_;
                    continue;
                }
                if (assigned || paren == t_.size() || type) {
                    SkipBraces();
                    continue;
                }
                SkipBraces();
                body = true;
                break;
            }
            ++i_;
        }
        if (first == "using") {
            Using(start);
            return;
        }
        if (first == "static_assert" || first == "friend")
            return;
        bool isStatic = false, isConstexpr = false, isConst = false, linked = false, isExtern = false;
        for (std::size_t n = start; n < head && n + 1 < t_.size(); ++n) {
            const std::string& s = t_[n].text;
            if (s == "static")
                isStatic = true;
            else if (s == "constexpr")
                isConstexpr = true;
            else if (s == "extern" || s == "inline")
                linked = true;
            if (s == "extern")
                isExtern = true;
            else if (s == "const")
                isConst = true;
            else if ((s == "*" || s == "&") && !type)
                isConst = false; // what follows is no longer the object's own const
        }
        if (type && !typedefed) {
            // struct Name {...}: a type of the file's own where defined here;
            // the variables declared with it.
            std::size_t n = kind + 1;
            while (n < t_.size() && (t_[n].text == "class" || t_[n].text == "struct"))
                ++n;
            const bool named = n < t_.size() && t_[n].kind == TokenKind::kIdentifier &&
                               !(n + 1 < t_.size() && t_[n + 1].text == "::");
            if (body && named)
                Add(t_[n].text, t_[n].line, true, true);
            const bool own = isStatic || (!linked && (isConstexpr || isConst));
            Declarators(body ? afterBody : named ? n + 1 : i_, i_, own, !(isExtern && !assigned));
            return;
        }
        if (typedefed) {
            // typedef … Name;
            for (std::size_t n = i_; n-- > start;) {
                if (t_[n].kind == TokenKind::kIdentifier) {
                    Add(t_[n].text, t_[n].line, true, true);
                    break;
                }
            }
            return;
        }
        if (head == paren && head > start && head < t_.size() && !MacroLike(t_[start].text) &&
            Parenthesized(paren)) {
            // int (*Hook)(int) = nullptr; a variable (a pointer or reference
            // to a function or array), and the declarators after it.
            const bool own = isStatic || (!linked && (isConstexpr || PointerConst(paren)));
            const std::size_t named = Parenthesized(paren);
            Add(t_[named].text, t_[named].line, own, !(isExtern && !assigned));
            MoreDeclarators(head, i_, own, !(isExtern && !assigned));
            return;
        }
        if (head <= start + 1 || head >= t_.size())
            return; // no type before the name: a macro's use
        const Token& name = t_[head - 1];
        if (name.kind != TokenKind::kIdentifier || MacroLike(name.text) || name.text == "operator" ||
            t_[head - 2].text == "::" || t_[head - 2].text == "operator" || t_[head - 2].text == "~")
            return;
        const bool function = head == paren;
        const bool own = isStatic || (!function && !linked && (isConstexpr || isConst));
        if (!function)
            MoreDeclarators(head, i_, own, !(isExtern && !assigned));
        if (function) {
            int count = 0, defaults = 0;
            std::vector<std::string> each;
            const std::string parameters = Parameters(paren, nullptr, count, defaults, each);
            Add(name.text, name.line, own, body, DeclaredName::Kind::kFunction, templateHead + parameters);
            out_.names.back().fewestArguments = count < 0 ? 0 : count - defaults;
            out_.names.back().mostArguments = count;
            out_.names.back().parameterTypes = std::move(each);
        } else
            Add(name.text, name.line, own, !(isExtern && !assigned));
    }

    // using namespace N; using N::name; using Name = type;
    void Using(std::size_t start)
    {
        if (start + 1 >= t_.size())
            return;
        const Token& second = t_[start + 1];
        if (second.text == "namespace") {
            std::string named;
            for (std::size_t n = start + 2; n < t_.size() && t_[n].text != ";"; ++n)
                named += t_[n].text;
            out_.directives.push_back({Path(), named, second.line});
        } else if (second.kind == TokenKind::kIdentifier && start + 2 < t_.size() && t_[start + 2].text == "=") {
            Add(second.text, second.line, true, true, DeclaredName::Kind::kAlias, Joined(start + 3, i_));
        } else {
            // A using-declaration: the name it brings in is its last.
            std::string named;
            std::size_t last = start;
            for (std::size_t n = start + 1; n < t_.size() && t_[n].text != ";"; ++n) {
                named += t_[n].text;
                if (t_[n].kind == TokenKind::kIdentifier)
                    last = n;
            }
            if (last > start)
                Add(t_[last].text, t_[last].line, false, false, DeclaredName::Kind::kUsing, named);
        }
    }

    // The variables of a declaration that begins with its type
    // specifiers, from `from` to `to`: each name at depth 0 that ends
    // a declarator (followed by , ; = [ or {; one followed by ( is a
    // function's, returning the type).
    void Declarators(std::size_t from, std::size_t to, bool own, bool defined)
    {
        int depth = 0;
        for (std::size_t n = from; n < to && n + 1 < t_.size(); ++n) {
            const std::string& s = t_[n].text;
            if (s == "(" || s == "[" || s == "{")
                ++depth;
            else if (s == ")" || s == "]" || s == "}")
                --depth;
            else if (depth == 0 && t_[n].kind == TokenKind::kIdentifier && t_[n].text != "const" &&
                     t_[n].text != "volatile") {
                const std::string& next = t_[n + 1].text;
                if (next == "," || next == ";" || next == "=" || next == "[" || next == "{")
                    Add(s, t_[n].line, own, defined);
            }
        }
    }

    // An attribute's first token: [[...]], alignas(...), __attribute__((...)).
    bool Attribute(std::size_t n) const
    {
        if (n + 1 >= t_.size())
            return false;
        const std::string& s = t_[n].text;
        const std::string& next = t_[n + 1].text;
        return (s == "[" && next == "[") ||
               ((s == "alignas" || s == "__attribute__" || s == "__declspec") && next == "(");
    }

    // Past the bracket that closes the one at `open`.
    std::size_t PastBrackets(std::size_t open) const
    {
        int depth = 0;
        for (std::size_t n = open; n < t_.size(); ++n) {
            const std::string& s = t_[n].text;
            if (s == "(" || s == "[" || s == "{")
                ++depth;
            else if ((s == ")" || s == "]" || s == "}") && --depth == 0)
                return n + 1;
        }
        return t_.size();
    }

    // A declarator in parentheses from `open`, (*Name), (&Name), (* const
    // Name): the name's token, 0 where it is none (a function's
    // parameters).
    std::size_t Parenthesized(std::size_t open) const
    {
        std::size_t n = open + 1;
        if (n >= t_.size() || !(t_[n].text == "*" || t_[n].text == "&" || t_[n].text == "&&"))
            return 0;
        while (n < t_.size() && (t_[n].text == "*" || t_[n].text == "&" || t_[n].text == "&&" ||
                                 t_[n].text == "const" || t_[n].text == "volatile"))
            ++n;
        if (n + 1 < t_.size() && t_[n].kind == TokenKind::kIdentifier &&
            (t_[n + 1].text == ")" || t_[n + 1].text == "[" || t_[n + 1].text == "("))
            return n;
        return 0;
    }

    // Whether the pointer a parenthesized declarator from `open` declares is
    // itself const: (* const Name).
    bool PointerConst(std::size_t open) const
    {
        const std::size_t name = Parenthesized(open);
        for (std::size_t n = open + 1; n < name; ++n) {
            if (t_[n].text == "const")
                return true;
        }
        return false;
    }

    // The declarators after the first of a declaration, from its first
    // declarator's ( = [ { up to `to`: each name after a comma at depth 0
    // (`const int kLow = 1, kHigh = 9;`).
    void MoreDeclarators(std::size_t from, std::size_t to, bool own, bool defined)
    {
        int depth = 0;
        for (std::size_t n = from; n < to && n < t_.size(); ++n) {
            const std::string& s = t_[n].text;
            if (s == "(" || s == "[" || s == "{") {
                ++depth;
            } else if (s == ")" || s == "]" || s == "}") {
                --depth;
            } else if (depth == 0 && s == ",") {
                std::size_t at = n + 1;
                while (at < to && (t_[at].text == "*" || t_[at].text == "&" || t_[at].text == "&&" ||
                                   t_[at].text == "const" || t_[at].text == "volatile"))
                    ++at;
                if (at < to && Attribute(at))
                    at = PastBrackets(at + (t_[at].text == "[" ? 0 : 1));
                if (at < to && t_[at].text == "(") {
                    if (const std::size_t named = Parenthesized(at))
                        Add(t_[named].text, t_[named].line, own, defined);
                } else if (at + 1 < t_.size() && t_[at].kind == TokenKind::kIdentifier) {
                    const std::string& next = t_[at + 1].text;
                    if (next == "=" || next == "," || next == ";" || next == "[" || next == "{" || next == "(" ||
                        Attribute(at + 1))
                        Add(t_[at].text, t_[at].line, own, defined);
                }
            }
        }
    }

    // The names an unscoped enum's body declares, from its opening brace.
    void Enumerators(std::size_t open)
    {
        int depth = 0;
        for (std::size_t n = open; n < t_.size(); ++n) {
            const std::string& s = t_[n].text;
            if (s == "{" || s == "(") {
                ++depth;
            } else if (s == "}" || s == ")") {
                if (--depth == 0)
                    return;
            } else if (depth == 1 && t_[n].kind == TokenKind::kIdentifier &&
                       (t_[n - 1].text == "{" || t_[n - 1].text == ",")) {
                Add(s, t_[n].line, true, true);
            }
        }
    }

    const std::vector<Token>& t_;
    std::size_t i_ = 0;
    std::vector<std::string> path_;
    int anonymous_ = 0;
    std::map<std::string, std::pair<int, std::string>> macros_;
    // The names of the template parameters of the declaration being read.
    std::vector<std::string> templateNames_;
    FileNames out_;
};

} // namespace

FileNames NamesOfFile(const std::vector<Token>& tokens) { return Scanner(tokens).Run(); }

} // namespace vq::sourcecheck

