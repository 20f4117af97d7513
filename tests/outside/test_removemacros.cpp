/*
 * Checks kv::removemacros against a table of inputs and expected outputs: a backslash followed by
 * letters is dropped along with one following blank or the outer braces of its argument. Other
 * backslashes, bare braces, unclosed braces, line breaks, zero bytes and bytes from 80 up pass
 * unchanged.
 */
#include <gtest/gtest.h>

#include "kaveltor/kv.hpp"

TEST(Removemacros, Cases)
{
    struct Case {
        const char *in, *out;
    } cases[] = {
        {".", "."},
        {"\\", "\\"},
        {"{", "{"},
        {"hello world", "hello world"},
        {"\\em word", "word"},
        {"\\em  two blanks", " two blanks"},
        {"\\textbf{bold} type", "bold type"},
        {"\\textbf {x}", "{x}"},
        {"a \\emph{b \\em c} d", "a b c d"},
        {"\\a{x{y}z}", "x{y}z"},
        {"\\cmd{never closed", "{never closed"},
        {"plain {braces}", "plain {braces}"},
        {"\\. and \\5", "\\. and \\5"},
        {"{|m+} stays", "{|m+} stays"},
        {"line one\r\n\\bf line two", "line one\r\nline two"},
        {"end\\cmd", "end"},
    };
    // Streaming the input after the check names the failing row in the table.
    for (const auto &c : cases)
        EXPECT_EQ(kv::removemacros(c.in), c.out) << c.in;
}

TEST(Removemacros, PassesBytesFrom80UpAndZero)
{
    const std::string in("a\0b\x80\xff", 5);
    EXPECT_EQ(kv::removemacros(in), in);
}
