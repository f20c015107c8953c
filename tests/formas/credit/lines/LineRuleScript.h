#pragma once
// Drives the credit-line page rules on a bare view-model as a user would, with no screen:
// ticks, choices, typed values and leaving a box, then compares the fields (value, locked,
// shown) and the messages shown.
//
//   LineRuleScript s(Installation::fixed("0035"));
//   s.start({{"ccrerevolu", 0}});          // the line as the program shows it
//   s.run({tick("ccrerevolu"), leave("nplamaxfin")});
//   EXPECT_TRUE(s.has({{"cmodcalcin", Value("CN"), /*locked*/ true}}));
//   EXPECT_EQ(s.dialogs.texts(), QStringList{...});
#include "ScriptedDialogs.h"

#include "formas/credit/lines/LineColumnList.h"
#include "formas/credit/lines/LineRules.h"
#include "services/Installation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <vector>

namespace linetest {

struct RuleStep {
    enum Kind { User, Program, Leave } kind = User;
    QString field;
    Value value;
};

inline RuleStep tick(const char* field, bool on = true) { return {RuleStep::User, QString::fromLatin1(field), qint64(on ? 1 : 0)}; }
inline RuleStep untick(const char* field) { return tick(field, false); }
inline RuleStep choose(const char* field, const Value& v) { return {RuleStep::User, QString::fromLatin1(field), v}; }
// Typed into a box: the change, then leaving the box.
inline RuleStep typed(const char* field, const Value& v) { return {RuleStep::User, QString::fromLatin1(field), v}; }
inline RuleStep leave(const char* field) { return {RuleStep::Leave, QString::fromLatin1(field), {}}; }
inline RuleStep program(const char* field, const Value& v) { return {RuleStep::Program, QString::fromLatin1(field), v}; }

struct FieldState {
    const char* field;
    std::optional<Value> value;
    std::optional<bool> locked;
    std::optional<bool> shown;
};

class LineRuleScript {
public:
    explicit LineRuleScript(const Installation& in = Installation::fixed(QStringLiteral("0001")), const LineProbes& probes = {},
                            line::LineMode mode = line::LineMode::Modify)
        : list(LineColumnList::build(in, probes)), m_installed(dialogs) {
        env.list = &list;
        env.mode = mode;
        env.stored = &stored;
        line::screenRules().attach(view, env);
    }

    // The values the line starts with, set quietly (no rule runs), every field open.
    void start(std::initializer_list<std::pair<const char*, Value>> values) {
        for (const auto& [f, v] : values) view.setQuietly(QString::fromLatin1(f), v);
        stored = view;
        stored.setChangeHook({});
        view.takeTouched();
    }

    // Runs the steps; answers the outcome of the last leave (Accept when none).
    line::LeaveOutcome run(std::initializer_list<RuleStep> steps) {
        line::LeaveOutcome last = line::LeaveOutcome::Accept;
        for (const RuleStep& s : steps) {
            switch (s.kind) {
            case RuleStep::User: view.setByUser(s.field, s.value); break;
            case RuleStep::Program: view.setByProgram(s.field, s.value); break;
            case RuleStep::Leave: last = line::screenRules().leave(view, s.field, env); break;
            }
        }
        return last;
    }

    ::testing::AssertionResult has(std::initializer_list<FieldState> states) const {
        QStringList wrong;
        for (const FieldState& s : states) {
            const QString f = QString::fromLatin1(s.field);
            if (s.value && !(view.value(f) == *s.value))
                wrong << QStringLiteral("%1 = '%2' (expected '%3')").arg(f, view.value(f).toString(), s.value->toString());
            if (s.locked && view.locked(f) != *s.locked)
                wrong << QStringLiteral("%1 %2").arg(f, view.locked(f) ? QStringLiteral("locked") : QStringLiteral("open"));
            if (s.shown && view.shown(f) != *s.shown)
                wrong << QStringLiteral("%1 %2").arg(f, view.shown(f) ? QStringLiteral("shown") : QStringLiteral("hidden"));
        }
        if (wrong.isEmpty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << wrong.join(QStringLiteral("; ")).toStdString();
    }

    ScriptedDialogs dialogs;
    LineColumnList list;
    line::LineRuleEnv env;
    LineView view;
    LineView stored;

private:
    DialogsInstaller m_installed;
};

}  // namespace linetest
