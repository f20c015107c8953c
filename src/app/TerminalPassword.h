#pragma once
// A password read from a terminal with its echo off (termios), the prompt written to
// another stream; the terminal's settings are put back after the line, and also when the
// program is interrupted meanwhile. Input that is not a terminal (a pipe) is read a line
// at a time as it comes, without a prompt.
#include "PasswordEntry.h"

#include <cstdio>

class TerminalPassword : public PasswordEntry {
public:
    // `input` the descriptor read (standard input by default); prompts go to `prompts`.
    explicit TerminalPassword(int input = 0, std::FILE* prompts = stderr) : m_input(input), m_prompts(prompts) {}
    bool read(const QString& prompt, QString* password) override;

private:
    int m_input;
    std::FILE* m_prompts;
};
