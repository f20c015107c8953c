#pragma once
// The ratios' process: the ticked ratios in the order 1..13, each term checked (the
// screen's term check, which shows its own refusal), its account read and its balance
// held, the ratio computed and shown, and the ratio's own columns of corazonfin stored
// before the next ratio is taken. A refused term ends the run there: the ratios before
// it keep their new values and stored codes, the rest are not touched. A failed read or
// write also ends it, with the engine's message.
#include "RatioCalculator.h"

#include <functional>

class Connection;

namespace finanalysis {

class RatioRun {
public:
    struct Input {
        std::array<bool, 14> ticked{};                      // by ratio number
        std::function<QString(const RatioTerm&)> code;      // the code in the term's box
        std::function<bool(const RatioTerm&)> check;        // the term check (met_validactas)
        std::function<void(const Ratio&)> computed;         // a ratio's value is held: show it
    };
    struct Outcome {
        enum class Kind { Done, Refused, Failed } kind = Kind::Done;
        int ratio = 0;      // the ratio in hand when it stopped
        int term = 0;
        QString message;    // Failed: what the user reads
    };

    RatioRun(Connection& c, HeldValues& held) : m_c(c), m_held(held) {}
    Outcome run(const Input& in);

private:
    Connection& m_c;
    HeldValues& m_held;
};

// The term check as the process sees it without a screen: the account read and judged.
QString termCheckRefusal(Connection& c, const RatioTerm& t, const QString& code);

}  // namespace finanalysis
