#pragma once
// C++ source read into tokens as the compiler reads it: lines joined where
// they end in a backslash (but not inside a raw string), comments dropped
// (// to the end of the line, /* to the first */), string literals whole
// (escapes, the encoding prefixes, raw strings with their delimiter, a
// user-defined suffix), adjacent string literals joined into one,
// character literals, numbers with digit separators, digraphs read as the
// punctuators they stand for, `::` and `->` as one token each, each line of
// a preprocessor directive marked as such, and the lines of a group the
// preprocessor never compiles left out (TokenPhases.h).
#include <string>
#include <vector>

namespace vq::sourcecheck {

enum class TokenKind { kIdentifier, kNumber, kString, kCharacter, kPunctuation };

struct Token {
    TokenKind kind;
    // As written (a string with its prefix, quotes and suffix; strings
    // joined, each as written, one blank between), a digraph as the
    // punctuator it stands for.
    std::string text;
    // A string's characters between its quotes, escapes as written (a raw
    // string's between its delimiters; of joined strings, one after the
    // other).
    std::string value;
    // The line it starts on, from 1, as the file numbers its lines.
    int line = 0;
    // Part of a preprocessor directive (#include, #define, ...).
    bool directive = false;
    // The # that begins a directive's line.
    bool opensDirective = false;
};

// The tokens of a file's text. A literal or comment left open at the end of
// the text ends there.
std::vector<Token> Tokenize(const std::string& source);

} // namespace vq::sourcecheck
